#include "platform/NativePlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace ombrix {

namespace {

xcb_connection_t* x11Connection()
{
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool CanPlaceNativeChildren()
{
    return x11Connection() != nullptr;
}

QSize NativeScreenSize(const QScreen& screen)
{
    // One X screen that is the whole root window: its size is exact. Qt's logical size times
    // the ratio loses the pixels that the division by the scale factor rounded away.
    if (xcb_connection_t* c = x11Connection(); c && QGuiApplication::screens().size() == 1) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        if (it.rem > 0)
            return QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    }
    const QSizeF native = QSizeF(screen.geometry().size()) * screen.devicePixelRatio();
    return QSize(static_cast<int>(std::lround(native.width())),
                 static_cast<int>(std::lround(native.height())));
}

bool PlaceNativeChild(QWidget& child, QPoint pos)
{
    xcb_connection_t* c = x11Connection();
    if (!c || child.isWindow())
        return false;
    child.setAttribute(Qt::WA_NativeWindow);
    const auto id = static_cast<xcb_window_t>(child.winId());
    const uint32_t values[] = {static_cast<uint32_t>(pos.x()), static_cast<uint32_t>(pos.y())};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
    return true;
}

} // namespace ombrix
