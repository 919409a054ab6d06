// Which class builds each screen. A new screen adds its include and one line here.
#include "main/ScreenTable.h"

#include "app/Ending.h"
#include "app/Screens.h"
#include "order/HANBAI.h"
#include "order/HANBAI2.h"
#include "order/HANBAI3.h"
#include "order/HANBAI4.h"
#include "order/HANBAI5.h"
#include "order/HANBAI6F.h"
#include "order/HANBAI6P.h"
#include "order/HANBAI6T.h"
#include "print/PrnForm.h"
#include "screens/browse/DEMO.h"
#include "screens/browse/Junle1.h"
#include "screens/browse/Key1.h"
#include "screens/browse/Menu.h"
#include "screens/browse/User.h"
#include "screens/browse/User1.h"
#include "screens/browse/list1.h"
#include "screens/browse/list2.h"
#include "screens/detail/AVI.h"
#include "screens/detail/Demosetu.h"
#include "screens/detail/Dummy.h"
#include "screens/detail/JO.h"
#include "screens/detail/View1.h"
#include "screens/quiz/Quiz0.h"
#include "screens/quiz/Quiz1.h"
#include "screens/quiz/Quiz2.h"
#include "screens/quiz/Quiz3.h"

namespace ombrix {

namespace {
// Makes the factory for one screen class. All instantiations return the same ScreenFactory type,
// so one table can hold them although the classes differ. T has to derive from Window and be
// constructible from a Shell&, otherwise its line in the table does not compile.
template <class T> ScreenFactory make()
{
    // The screen is built when the factory is called, not when it is registered. It is handed out
    // as a bare pointer, and the factory keeps no hold on it.
    return [](Shell& shell) -> Window* { return new T(shell); };
}
} // namespace

void RegisterScreens()
{
    // The compiler checks that each class is a Window, but not that it belongs to the id beside
    // it. Two swapped classes would still compile and open the wrong screen, so keep the id and
    // the class name on a line the same.
    SetScreenFactories({
        {ScreenId::Menu, make<Menu>()},
        {ScreenId::ENDing, make<ENDing>()},
        {ScreenId::PrnForm, make<PrnForm>()},
        {ScreenId::Junle1, make<Junle1>()},
        {ScreenId::list1, make<list1>()},
        {ScreenId::View1, make<View1>()},
        {ScreenId::Key1, make<Key1>()},
        {ScreenId::list2, make<list2>()},
        {ScreenId::DEMO, make<DEMO>()},
        {ScreenId::User, make<User>()},
        {ScreenId::User1, make<User1>()},
        {ScreenId::JO, make<JO>()},
        {ScreenId::AVI, make<AVI>()},
        {ScreenId::Dummy, make<Dummy>()},
        {ScreenId::Demosetu, make<Demosetu>()},
        {ScreenId::Quiz0, make<Quiz0>()},
        {ScreenId::Quiz1, make<Quiz1>()},
        {ScreenId::Quiz2, make<Quiz2>()},
        {ScreenId::Quiz3, make<Quiz3>()},
        {ScreenId::HANBAI, make<HANBAI>()},
        {ScreenId::HANBAI2, make<HANBAI2>()},
        {ScreenId::HANBAI3, make<HANBAI3>()},
        {ScreenId::HANBAI4, make<HANBAI4>()},
        {ScreenId::HANBAI5, make<HANBAI5>()},
        {ScreenId::HANBAI6P, make<HANBAI6P>()},
        {ScreenId::HANBAI6F, make<HANBAI6F>()},
        {ScreenId::HANBAI6T, make<HANBAI6T>()},
    });
}

} // namespace ombrix
