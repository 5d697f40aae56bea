"""Writes the in-app product catalogue (DataLoad/ProductData), the local store's price list
(settings/store_products.json) and the shop's pictures (sprites/shop). Run from assets/."""
import json
import math
import os
import sys

sys.path.insert(0, "sprites")
from png_writer import png  # noqa: E402

PKG = "com.drovane.motelsim."
CASH, BLITZ, NOADS, TOOL, VEHICLE = 5, 6, 7, 9, 8
CASHIER, CLEANER = 0, 3


def reward(kind, amount, desc, img):
    return {"rewardType": kind, "rewardImg": "sprites/shop/" + img + ".png", "rewardDesc": desc, "amount": amount}


# (file stem, id, name, price, kind 0 consumable / 1 non-consumable, method, category, button, icon, rewards)
PRODUCTS = [
    ("cash_small", "cash_small", "Pile of Cash", 0.99, 0, 0, 2, "InAppCurrencyBtn", "CashSmall",
     [reward(CASH, 5000, "Cash", "Cash")]),
    ("video_cash", "video_cash", "Free Cash", 0, 0, 1, 2, "FreeCurrencyBtn", "Video",
     [reward(CASH, 40, "Cash", "Cash")]),
    ("cash_medium", "cash_medium", "Bag of Cash", 2.99, 0, 0, 2, "InAppCurrencyBtn", "CashMedium",
     [reward(CASH, 20000, "Cash", "Cash")]),
    ("cash_large", "cash_large", "Vault of Cash", 4.99, 0, 0, 2, "InAppCurrencyBtn", "CashLarge",
     [reward(CASH, 60000, "Cash", "Cash")]),
    ("blitz_small", "blitz_small", "Handful of Blitz", 0.99, 0, 0, 2, "InAppCurrencyBtn", "BlitzSmall",
     [reward(BLITZ, 100, "Blitz", "Blitz")]),
    ("blitz_large", "blitz_large", "Chest of Blitz", 3.99, 0, 0, 2, "InAppCurrencyBtn", "BlitzLarge",
     [reward(BLITZ, 600, "Blitz", "Blitz")]),
    ("remove_ads", "remove_ads", "Remove Ads", 2.99, 1, 0, 2, "InAppCurrencyBtn", "NoAds",
     [reward(NOADS, -1, "Remove Ads", "NoAds")]),
    ("sell_machine", "sell_machine", "Sell Machine", 1.99, 1, 0, 0, "InAppToolPkg", "SellMachine",
     [reward(TOOL, 1, "Sell Machine", "SellMachine")]),
    ("holiday_pack", "holiday_pack", "Holiday Pack", 6.99, 0, 0, 0, "InAppSpecialPkg", "Holiday",
     [reward(CASH, 25000, "25000 Cash", "Cash"), reward(BLITZ, 250, "250 Blitz", "Blitz"),
      reward(TOOL, 1, "Sell Machine", "SellMachine")]),
    ("starter_pack", "starter_pack", "Starter Pack", 1.99, 0, 0, 0, "InAppPackageBtn", "Starter",
     [reward(CASH, 10000, "10000 Cash", "Cash"), reward(BLITZ, 100, "100 Blitz", "Blitz")]),
    ("staff_cashier", "staff_cashier", "Cashier", 1.99, 0, 0, 1, "InAppEmployeeBtn", "Staff",
     [reward(CASHIER, 1, "Cashier", "Staff")]),
    ("staff_cleaner", "staff_cleaner", "Cleaner", 1.99, 0, 0, 1, "InAppEmployeeBtn", "Staff",
     [reward(CLEANER, 1, "Cleaner", "Staff")]),
    ("truck_titan", "truck_titan", "Titan 420", 4.99, 0, 0, 3, "InAppVehicleBtn", "Truck",
     [reward(VEHICLE, 2, "Titan 420", "Truck")]),
    ("truck_atlas", "truck_atlas", "Atlas 560", 7.99, 0, 0, 3, "InAppVehicleBtn", "Truck",
     [reward(VEHICLE, 3, "Atlas 560", "Truck")]),
]

BACKGROUNDS = {0: "BgPackage", 1: "BgStaff", 2: "BgItem", 3: "BgVehicle"}


def write_catalogue():
    prices = {}
    for n, (stem, pid, name, price, kind, method, cat, button, icon, rewards) in enumerate(PRODUCTS):
        record = {"productID": PKG + pid, "productName": name, "price": price, "localizedPrice": 0,
                  "localizedPriceString": "", "type": kind, "purchaseMethod": method, "inAppCategory": cat,
                  "iapBtnRef": "templates/shop/" + button + ".json", "icon": "sprites/shop/" + icon + ".png",
                  "bgImg": "sprites/shop/" + BACKGROUNDS[cat] + ".png", "rewards": rewards}
        with open("DataLoad/ProductData/%02d_%s.json" % (n, stem), "w") as f:
            json.dump(record, f, indent=2)
            f.write("\n")
        if method == 0:
            prices[PKG + pid] = {"title": name, "price": price}
    with open("settings/store_products.json", "w") as f:
        json.dump({"currency": "USD", "products": prices}, f, indent=2)
        f.write("\n")


def disc(cx, cy, r, col, x, y):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def picture(name, draw):
    w = h = 128
    png("sprites/shop/%s.png" % name, w, h, lambda x, y: draw(x, y) or (0, 0, 0, 0))


def note(x, y, ox, oy):
    if ox <= x < ox + 70 and oy <= y < oy + 36:
        if abs(x - (ox + 35)) < 8 and abs(y - (oy + 18)) < 8:
            return (40, 120, 40, 255)
        return (90, 180, 80, 255)


def coin(x, y, cx, cy, r):
    if disc(cx, cy, r, None, x, y):
        return (255, 200, 40, 255) if disc(cx, cy, r - 5, None, x, y) else (200, 140, 20, 255)


def bolt(x, y, ox, oy, s):
    u, v = (x - ox) / s, (y - oy) / s
    if 0 <= v <= 1 and ((v < 0.55 and 0.35 - v * 0.4 <= u <= 0.75 - v * 0.4) or
                        (v >= 0.45 and 0.55 - (v - 0.45) * 0.6 <= u <= 0.85 - (v - 0.45) * 0.6)):
        return (90, 170, 255, 255)


def stack(count):
    def draw(x, y):
        for i in range(count):
            c = note(x, y, 29, 80 - i * 16)
            if c:
                return c
    return draw


def make_pictures():
    picture("Cash", lambda x, y: note(x, y, 29, 46))
    picture("CashSmall", stack(2))
    picture("CashMedium", stack(3))
    picture("CashLarge", lambda x, y: stack(4)(x, y) or coin(x, y, 100, 100, 20))
    picture("Blitz", lambda x, y: bolt(x, y, 24, 14, 100))
    picture("BlitzSmall", lambda x, y: bolt(x, y, 24, 14, 100))
    picture("BlitzLarge", lambda x, y: bolt(x, y, 4, 14, 90) or bolt(x, y, 44, 24, 90))
    picture("Video", lambda x, y: ((255, 255, 255, 255) if 48 <= x <= 84 and abs(y - 64) <= (84 - x) * 0.55 else None)
            or ((220, 60, 60, 255) if 14 <= x < 114 and 30 <= y < 98 else None))
    picture("NoAds", lambda x, y: ((220, 40, 40, 255) if 44 <= math.hypot(x - 64, y - 64) <= 56
                                   or (math.hypot(x - 64, y - 64) < 50 and abs((x - 64) + (y - 64)) < 9) else None)
            or ((240, 240, 240, 255) if 34 <= x < 94 and 48 <= y < 80 else None))
    picture("SellMachine", lambda x, y: ((70, 70, 80, 255) if 28 <= x < 100 and 20 <= y < 110 else None) and
            (((120, 220, 140, 255) if 38 <= x < 90 and 30 <= y < 58 else None) or
             ((230, 180, 50, 255) if 44 <= x < 84 and 72 <= y < 80 else None) or (70, 70, 80, 255)))
    picture("Holiday", lambda x, y: (((250, 250, 250, 255) if abs(x - 64) < 8 or abs(y - 70) < 8 else (220, 40, 60, 255))
                                     if 20 <= x < 108 and 34 <= y < 108 else
                                     ((40, 160, 70, 255) if disc(64, 26, 12, None, x, y) else None)))
    picture("Starter", lambda x, y: ((150, 100, 60, 255) if 20 <= x < 108 and 40 <= y < 108 else None)
            and ((210, 170, 90, 255) if abs(x - 64) < 6 else (150, 100, 60, 255)))
    picture("Staff", lambda x, y: ((240, 200, 160, 255) if disc(64, 40, 20, None, x, y) else None)
            or ((60, 90, 170, 255) if disc(64, 120, 44, None, x, y) and y < 118 else None))
    picture("Truck", lambda x, y: ((40, 40, 40, 255) if disc(36, 96, 12, None, x, y) or disc(96, 96, 12, None, x, y)
                                   else None) or ((200, 60, 40, 255) if 10 <= x < 80 and 40 <= y < 90 else None)
            or ((230, 120, 40, 255) if 80 <= x < 118 and 58 <= y < 90 else None))
    for name, col in {"BgPackage": (120, 70, 160), "BgStaff": (60, 130, 110), "BgItem": (50, 100, 170),
                      "BgVehicle": (170, 90, 50)}.items():
        png("sprites/shop/%s.png" % name, 16, 16, lambda x, y, c=col: (c[0], c[1], c[2], 255))


if __name__ == "__main__":
    os.makedirs("DataLoad/ProductData", exist_ok=True)
    os.makedirs("sprites/shop", exist_ok=True)
    write_catalogue()
    make_pictures()
