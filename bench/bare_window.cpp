// The least a Qt Widgets program takes to show a window: an empty 640 x 480 QWidget is shown,
// "shown" is printed on standard output, and the program ends. The screens benchmark times
// this from the process start to the line, as it times the catalogue to its launcher.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    window.show();
    std::printf("shown\n");
    std::fflush(stdout);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
