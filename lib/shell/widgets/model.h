#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace ivra::shell {

template <typename M> class ModelHandle;

// The state a generated page or component keeps apart from its widget, with its life cycle:
// initState once when first created for a widget, dispose with the widget unless the model
// was handed in from outside (a parent page owns the models of its components).
class FlutterFlowModelBase {
public:
    virtual ~FlutterFlowModelBase() = default;

    virtual void initState(QWidget *context) { (void)context; }
    virtual void dispose() { }

    void setOnUpdate(std::function<void()> onUpdate, bool updateOnChange = false)
    {
        m_updateCallback = std::move(onUpdate);
        m_updateOnChange = updateOnChange;
    }
    // A change inside the model: tells the owner when it asked to be told.
    void onUpdate()
    {
        if (m_updateOnChange && m_updateCallback)
            m_updateCallback();
    }

    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] bool disposeOnWidgetDisposal() const { return m_disposeOnWidgetDisposal; }
    void setDisposeOnWidgetDisposal(bool dispose) { m_disposeOnWidgetDisposal = dispose; }
    [[nodiscard]] QWidget *context() const { return m_context; }

    // Remembers the widget building with the model; initState runs on the first call only.
    void attach(QWidget *context)
    {
        if (!m_initialized) {
            initState(context);
            m_initialized = true;
        }
        m_context = context;
    }

private:
    template <typename M> friend class ModelHandle;

    // Only a widget's handle calls this, as it goes.
    void maybeDispose()
    {
        if (m_disposeOnWidgetDisposal)
            dispose();
    }

    QPointer<QWidget> m_context;
    bool m_initialized = false;
    bool m_disposeOnWidgetDisposal = true;
    std::function<void()> m_updateCallback;
    bool m_updateOnChange = false;
};

template <typename W> class FlutterFlowModel : public FlutterFlowModelBase {
public:
    // The widget the model belongs to, while it lives and is a W.
    [[nodiscard]] W *widget() const { return dynamic_cast<W *>(context()); }
};

// A widget's hold on its model: going with the widget, it disposes the model once, unless the
// model was handed down by wrapWithModel (then its owner disposes it). Neither copied nor moved,
// so no second handle can dispose the same model again.
template <typename M> class ModelHandle {
public:
    explicit ModelHandle(std::shared_ptr<M> model)
        : m_model(std::move(model))
    {
    }
    ~ModelHandle() { m_model->maybeDispose(); }
    ModelHandle(const ModelHandle &) = delete;
    ModelHandle &operator=(const ModelHandle &) = delete;

    M *operator->() const { return m_model.get(); }
    M &operator*() const { return *m_model; }
    [[nodiscard]] const std::shared_ptr<M> &shared() const { return m_model; }

private:
    const std::shared_ptr<M> m_model;
};

namespace detail {

// The models handed down by wrapWithModel while their subtree is being built.
inline std::vector<std::shared_ptr<FlutterFlowModelBase>> &providedModels()
{
    static std::vector<std::shared_ptr<FlutterFlowModelBase>> models;
    return models;
}

class ModelScope {
public:
    explicit ModelScope(std::shared_ptr<FlutterFlowModelBase> model) { providedModels().push_back(std::move(model)); }
    ~ModelScope() { providedModels().pop_back(); }
    ModelScope(const ModelScope &) = delete;
    ModelScope &operator=(const ModelScope &) = delete;
};

} // namespace detail

// The model of type M that an enclosing wrapWithModel hands down, else a new one from
// builder; attached to context (initState on first use). The widget keeps the handle as a
// member, so the model is disposed with the widget without a destructor of its own.
template <typename M>
[[nodiscard]] ModelHandle<M> createModel(
    QWidget *context, const std::function<std::shared_ptr<M>()> &builder = [] { return std::make_shared<M>(); })
{
    std::shared_ptr<M> model;
    const auto &provided = detail::providedModels();
    for (auto it = provided.rbegin(); it != provided.rend() && !model; ++it)
        model = std::dynamic_pointer_cast<M>(*it);
    if (!model)
        model = builder();
    model->attach(context);
    return ModelHandle<M>(std::move(model));
}

// Builds a component's widget with model handed down to it: the component's createModel
// takes this model instead of making its own, and the owner keeps (and disposes) it.
// updateCallback runs on the model's changes when updateOnChange is set.
template <typename M, typename Build>
auto wrapWithModel(std::shared_ptr<M> model, Build &&child, std::function<void()> updateCallback,
    bool updateOnChange = false) -> decltype(child())
{
    model->setOnUpdate(std::move(updateCallback), updateOnChange);
    model->setDisposeOnWidgetDisposal(false);
    const detail::ModelScope scope(model);
    return child();
}

} // namespace ivra::shell
