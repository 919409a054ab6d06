#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("ombrix %s\n", OMBRIX_VERSION);
            return 0;
        }
    }
    QCoreApplication app(argc, argv);
    std::fprintf(stderr, "ombrix: the catalogue is not built yet\n");
    return 1;
}
