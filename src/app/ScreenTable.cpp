// Which class builds each screen. A new screen adds its include and one line here.
#include "app/Ending.h"
#include "app/Screens.h"
#include "print/PrnForm.h"
#include "screens/browse/Junle1.h"
#include "screens/browse/Menu.h"
#include "screens/browse/list1.h"
#include "screens/detail/View1.h"
#include "screens/quiz/Quiz0.h"
#include "screens/quiz/Quiz1.h"
#include "screens/quiz/Quiz2.h"
#include "screens/quiz/Quiz3.h"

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
        {ScreenId::Menu, make<Menu>()},       {ScreenId::ENDing, make<ENDing>()},
        {ScreenId::PrnForm, make<PrnForm>()}, {ScreenId::Junle1, make<Junle1>()},
        {ScreenId::list1, make<list1>()},     {ScreenId::View1, make<View1>()},
        {ScreenId::Quiz0, make<Quiz0>()},     {ScreenId::Quiz1, make<Quiz1>()},
        {ScreenId::Quiz2, make<Quiz2>()},     {ScreenId::Quiz3, make<Quiz3>()},
    };
    return table;
}

} // namespace ombrix
