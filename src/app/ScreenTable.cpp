// Which class builds each screen. A new screen adds its include and one line here.
#include "app/Ending.h"
#include "app/Screens.h"
#include "print/PrnForm.h"
#include "screens/browse/Junle1.h"
#include "screens/browse/Menu.h"
#include "screens/browse/list1.h"
#include "screens/detail/AVI.h"
#include "screens/detail/Demosetu.h"
#include "screens/detail/Dummy.h"
#include "screens/detail/JO.h"
#include "screens/detail/View1.h"

namespace ombrix {

namespace {
// Each factory hands out a new T without a parent, so whoever calls it must take the window over;
// Screens::load puts it in its list and unload later deletes it.
template <class T> ScreenFactory make()
{
    return [](Shell& shell) -> Window* { return new T(shell); };
}
} // namespace

const std::map<ScreenId, ScreenFactory>& ScreenFactories()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An id without a row, such as Key1, has no factory here.
    static const std::map<ScreenId, ScreenFactory> table{
        {ScreenId::Menu, make<Menu>()},       {ScreenId::ENDing, make<ENDing>()},
        {ScreenId::PrnForm, make<PrnForm>()}, {ScreenId::Junle1, make<Junle1>()},
        {ScreenId::list1, make<list1>()},     {ScreenId::View1, make<View1>()},
        {ScreenId::JO, make<JO>()},           {ScreenId::AVI, make<AVI>()},
        {ScreenId::Dummy, make<Dummy>()},     {ScreenId::Demosetu, make<Demosetu>()},
    };
    return table;
}

} // namespace ombrix
