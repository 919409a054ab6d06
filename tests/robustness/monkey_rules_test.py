#!/usr/bin/env python3
"""The monkey's checks catch what they are for: the order list's totals by the rules, a
broken cart, a typed text that is lost, a page index outside its pages."""
import copy
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "monkey"))
import monkey  # noqa: E402


def record(price):
    """An index record's text with this price in its Price field (bytes 144..154)."""
    name = "テスト".ljust(47)  # 3 double-byte characters + blanks: 50 bytes from byte 86
    return ("001001001000000000A 1" + " " * 65 + name + " " * 8 + str(price).rjust(11))


def state(prices, picked):
    s = {"CartCount": len(picked), "CartIndexes": [-1] * 6, "CartNames": [""] * 6,
         "CartAmounts": [0] * 6, "OrderTable": [record(p) for p in prices],
         "OrderCount": len(prices), "BrowseTable": [], "BrowseCount": 0, "SelectionList": [0] * 131,
         "SelectionCount": 0, "PageIndex": 0, "PageCount": 0, "CurrentTitle": 0,
         "QuizScore": 0, "QuestionIndex": 0, "OrderMethod": 0}
    for line, entry in enumerate(picked):
        s["CartIndexes"][line] = entry
        s["CartNames"][line] = "テスト"
        s["CartAmounts"][line] = prices[entry]
    return s


def main():
    failures = []

    def expect(what, ok):
        if not ok:
            failures.append(what)

    # The order list's rows by the rules; the two worked examples of the catalogue.
    labels, net = monkey.expected_panel(state([9800, 9800], [0, 1]))
    expect("two titles at 9,800", labels[7:] == ["-\\1,960", "\\0", "\\529", "\\18,169"]
           and net == {"\\17,640"} and labels[:2] == ["\\9,800", "\\9,800"])
    labels, net = monkey.expected_panel(state([9800], [0]))
    expect("one title at 9,800", labels[7:] == ["", "\\500", "\\309", "\\10,609"]
           and net == {"\\9,800"})
    labels, net = monkey.expected_panel(state([10000], [0]))
    expect("one title at 10,000 ships free", labels[8] == "\\0")
    labels, net = monkey.expected_panel(state([1005, 10], [0, 1]))
    expect("net 913.5 shows 913 or 914", net == {"\\913", "\\914"})
    labels, net = monkey.expected_panel(state([], []))
    expect("an empty cart leaves every row empty", labels == [""] * 11 and net is None)

    m = monkey.Monkey.__new__(monkey.Monkey)
    m.checked = {"panel": 0, "filled cart": 0, "typed": 0, "kept on return": 0,
                 "hand-over": 0, "screens": set()}
    good = state([3000, 4000, 5000], [2, 0])
    expect("a good cart passes", m.check_cart(good) == [])
    gap = copy.deepcopy(good)
    gap["CartIndexes"][2], gap["CartNames"][2], gap["CartAmounts"][2] = 1, "x", 4000
    expect("a line beyond CartCount is caught", m.check_cart(gap))
    twice = state([3000, 4000], [1, 1])
    expect("a title twice is caught", m.check_cart(twice))
    price = copy.deepcopy(good)
    price["CartAmounts"][0] = 4999
    expect("an amount that is not the price is caught", m.check_cart(price))
    seven = copy.deepcopy(good)
    seven["CartCount"] = 7
    expect("seven lines are caught", m.check_cart(seven))

    dump = {"top": "list2", "state": copy.deepcopy(good), "controls": []}
    dump["state"].update(PageCount=2, PageIndex=2, SelectionCount=12)
    expect("a page index at the page count is caught",
           any("PageIndex" in p for p in m.check_state(dump)))
    dump["state"]["PageIndex"] = 1
    expect("a page index inside passes", m.check_state(dump) == [])

    # Typing: the box shows what it held plus what was typed, and the field keeps it.
    def entry(texts, st):
        controls = [{"name": f"Text1({i})", "kind": "text", "text": t} for i, t in enumerate(texts)]
        controls += [{"name": "Combo1", "kind": "combo", "text": "現金書留"},
                     {"name": "Combo2", "kind": "combo", "text": ""}]
        return {"top": "HANBAI6P", "controls": controls, "state": st}

    fields = dict(CustomerName="", PostalCode="", AddressLine1="", AddressLine2="", Telephone="",
                  Instalments="", CardNumber="", CardExpiry="", PaymentMethod="現金書留",
                  CardKind="")
    before = entry(["山田"] + [""] * 7, dict(fields, CustomerName="山田"))
    kept = entry(["山田花子"] + [""] * 7, dict(fields, CustomerName="山田花子"))
    m.customer = None
    m.check_typing("dump", before, before, [])
    expect("typing that is kept passes", m.check_typing("type Text1(0) 花子", before, kept, []) == [])
    inside = entry(["山花子田"] + [""] * 7, dict(fields, CustomerName="山花子田"))
    m.customer = None
    m.check_typing("dump", before, before, [])
    expect("typing at the cursor inside the text passes",
           m.check_typing("type Text1(0) 花子", before, inside, []) == [])
    lost = entry(["山田"] + [""] * 7, dict(fields, CustomerName="山田"))
    m.customer = None
    m.check_typing("dump", before, before, [])
    expect("typing that is lost is caught", m.check_typing("type Text1(0) 花子", before, lost, []))
    # A box entered with Tab has its text selected: typing replaces it.
    selected = entry(["山田"] + [""] * 7, dict(fields, CustomerName="山田"))
    selected["controls"][0]["selection"] = [0, 2]
    replaced = entry(["花子"] + [""] * 7, dict(fields, CustomerName="花子"))
    m.customer = None
    m.check_typing("dump", selected, selected, [])
    expect("typing over a selection passes",
           m.check_typing("type Text1(0) 花子", selected, replaced, []) == [])
    m.customer = None
    m.check_typing("dump", before, before, [])
    expect("a replaced text without a selection is caught",
           m.check_typing("type Text1(0) 花子", before, replaced, []))
    unstored = entry(["山田花子"] + [""] * 7, dict(fields, CustomerName="山田"))
    m.customer = None
    m.check_typing("dump", before, before, [])
    expect("a field not stored is caught",
           m.check_typing("type Text1(0) 花子", before, unstored, []))

    for f in failures:
        print("FAILED:", f)
    print(f"monkey rules: {'FAILED' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
