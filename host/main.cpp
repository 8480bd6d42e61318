#include <app_module.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ivra::app::appMain({});
    return app.exec();
}
