#pragma once

namespace ivra::firebase {

// How DocumentRef::set treats the stored document: replaced (the default) or merged into.
class SetOptions {
public:
    SetOptions() = default;
    [[nodiscard]] static SetOptions merge()
    {
        SetOptions options;
        options.m_merge = true;
        return options;
    }
    [[nodiscard]] bool isMerge() const { return m_merge; }

private:
    bool m_merge = false;
};

} // namespace ivra::firebase
