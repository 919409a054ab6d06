/*
 * Assembles the whole set of pictures by letting four builders fill separate members of one Scenes
 * value, and lists them by pointer for code that walks them all.
 */
#include "gen/Scenes.h"

namespace ombrix::disc {

QList<const Scene*> Scenes::all() const
{
    // The pointers lead into this object, so the list must not outlive it. A scene added to the
    // struct has to be added here too.
    QList<const Scene*> list = {&menu, &junle1, &list1, &key1, &demo, &view1, &user, &quiz0};
    for (const auto* group : {&user1[0], &user1[1], &user1[2], &user1[3]})
        list << group;
    for (const Scene& s : quiz1)
        list << &s;
    for (const Scene& s : quiz2)
        list << &s;
    for (const Scene& s : quiz3)
        list << &s;
    for (const Scene& s : jo)
        list << &s;
    list << &preDemo << &demoI << &demoA << &ending << &hanbai << &hanbai2 << &hanbai3 << &hanbai4
         << &hanbai5 << &hanbai6t << &hanbai6f << &hanbai6p;
    return list;
}

Scenes BuildScenes()
{
    Scenes s;
    BuildBrowseScenes(s);
    BuildQuizScenes(s);
    BuildMediaScenes(s);
    BuildOrderScenes(s);
    return s;
}

} // namespace ombrix::disc
