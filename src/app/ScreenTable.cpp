// Which class builds each screen. A new screen adds its include and one line here.
#include "app/Ending.h"
#include "app/Screens.h"
#include "screens/browse/Menu.h"

namespace ombrix {

namespace {
template <class T> ScreenFactory make()
{
    return [](Shell& shell) -> Window* { return new T(shell); };
}
} // namespace

const std::map<ScreenId, ScreenFactory>& ScreenFactories()
{
    static const std::map<ScreenId, ScreenFactory> table{
        {ScreenId::Menu, make<Menu>()},
        {ScreenId::ENDing, make<ENDing>()},
    };
    return table;
}

} // namespace ombrix
