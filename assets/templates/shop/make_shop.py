"""Writes the shop's product button templates (templates/shop/*.json). Run from assets/."""
import json


def rect(x, y, w, h, ax=0.5, ay=0.5, px=0.5, py=0.5):
    return {"type": "RectTransform", "anchorMin": {"x": ax, "y": ay}, "anchorMax": {"x": ax, "y": ay},
            "pivot": {"x": px, "y": py}, "anchoredPosition": {"x": x, "y": y}, "sizeDelta": {"x": w, "y": h}}


def text(name, x, y, w, h, value, size, color=(1, 1, 1), localized=True):
    comps = [rect(x, y, w, h),
             {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False,
              "color": {"r": color[0], "g": color[1], "b": color[2], "a": 1}}]
    if localized:
        comps += [{"type": "LocalizeText"}, {"type": "ArabicFix"}]
    return {"name": name, "components": comps}


def image(name, x, y, w, h, color=(1, 1, 1, 1)):
    return {"name": name, "components": [rect(x, y, w, h), {"type": "Image", "raycastTarget": False,
                                                            "color": {"r": color[0], "g": color[1], "b": color[2],
                                                                      "a": color[3]}}]}


def button(kind, rows, timer=False, price_label=""):
    fields = {"type": kind, "headingTxt": "Heading", "priceTxt": "PriceTag/Price", "displayImg": "Picture"}
    children = [text("Heading", 0, 200, 280, 50, "", 30),
                image("Picture", 0, 85, 150, 150)]
    if rows:
        fields["rewardDisplays"] = "Rewards"
        row_objects = []
        for i in range(3):
            row_objects.append({"name": "Row%d" % i, "components": [rect(0, 0, 270, 40)],
                                "children": [image("Icon", -115, 0, 36, 36),
                                             text("Text", 20, 0, 220, 40, "", 22)]})
        children.append({"name": "Rewards", "components": [rect(0, -60, 270, 130),
                                                           {"type": "VerticalLayoutGroup", "spacing": 4}],
                         "children": row_objects})
    else:
        fields["rewardDesc"] = "Rewards"
        children.append(text("Rewards", 0, -40, 270, 90, "", 24))
    if timer:
        fields["remainingTimerTxt"] = "Timer"
        children.append(text("Timer", 0, -140, 270, 30, "", 22, (1, 0.9, 0.3), localized=False))
    children.append({"name": "PriceTag", "components": [rect(0, -190, 220, 56),
                                                        {"type": "Image", "raycastTarget": False,
                                                         "color": {"r": 0.15, "g": 0.7, "b": 0.3, "a": 1}}],
                     "children": [text("Price", 0, 0, 220, 56, price_label, 30, localized=bool(price_label))]})
    return {"name": kind, "components": [rect(0, 0, 300, 460, 0, 1, 0, 1), {"type": "Image"}, {"type": "Button"},
                                         fields], "children": children}


KINDS = {"FreeCurrencyBtn": button("FreeCurrencyBtn", False, price_label="WATCH"),
         "InAppCurrencyBtn": button("InAppCurrencyBtn", False),
         "InAppEmployeeBtn": button("InAppEmployeeBtn", False),
         "InAppPackageBtn": button("InAppPackageBtn", True),
         "InAppToolPkg": button("InAppToolPkg", True),
         "InAppSpecialPkg": button("InAppSpecialPkg", True, timer=True),
         "InAppVehicleBtn": button("InAppVehicleBtn", True)}

if __name__ == "__main__":
    for kind, template in KINDS.items():
        with open("templates/shop/%s.json" % kind, "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")
