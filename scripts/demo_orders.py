#!/usr/bin/env python3
"""Writes the demo order workbooks (db/demo/orders/*.xlsx), one per demo layout, and prints the
J118 and J119 rows of the exporter's full layout (QX00001, layout 1) that db/demo/intake.sql holds.
Only the standard library: an .xlsx is a zip of a few XML parts, text cells inline.
Usage: scripts/demo_orders.py [--sql]"""
import os
import sys
import zipfile
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "db", "demo", "orders")

# The exporter's layout: (field, C-031 code, header) in sheet order from column A. Column A is
# left for the waybill numbers that creation writes back (J117.TYPE01), B is the order number
# (TYPE07).
EXPORTER = [
    ("", "", "Waybill"),
    ("ORDCDE", "10-02", "Order No"), ("MEMNME", "10-03", "Name"), ("GUKGAA", "10-09", "Country"),
    ("OWNZIP", "10-11", "Zip"), ("OWNAD1", "10-12", "Address 1"), ("OWNAD2", "10-13", "Address 2"),
    ("OWNAD5", "10-16", "State"), ("OWNTEL", "10-04", "Phone"), ("OWNTE1", "10-18", "Tel Country"),
    ("OWNTE2", "10-19", "Tel Area"), ("OWNTE3", "10-20", "Tel Exchange"),
    ("OWNTE4", "10-21", "Tel Number"), ("SERGBN", "10-01", "Service"), ("ITMLST", "11-01", "Item"),
    ("ITMSIN", "11-08", "Declared Item"), ("HSCODE", "11-05", "HS Code"), ("ORDQTY", "11-03", "Qty"),
    ("ORDAMT", "11-04", "Unit Price"), ("WEIGHT", "11-07", "Weight"),
    ("WEIGH2", "50-04", "Volume Weight"), ("SGAROO", "12-06", "Width"),
    ("SSEROO", "12-07", "Length"), ("HEIGHT", "12-08", "Height"), ("WONSAN", "11-06", "Origin"),
    ("ITMGBN", "12-01", "Goods Kind"), ("BOOHUM", "12-03", "Insured"),
    ("ITMTYP", "12-04", "Goods Type"), ("GWANSE", "12-02", "Customs Info"),
    ("BOOAMT", "12-09", "Insured Amount"), ("CHLYES", "12-05", "Export Declared"),
    ("CHLNUM", "12-10", "Export No"), ("BUNYES", "12-11", "Split"),
    ("SUNPOO", "12-12", "Packages"), ("CHLNU2", "12-13", "Export No 2"),
    ("BUNYE2", "12-14", "Split 2"), ("SUNPO2", "12-15", "Packages 2"),
    ("CHLNU3", "12-16", "Export No 3"), ("BUNYE3", "12-17", "Split 3"),
    ("SUNPO3", "12-18", "Packages 3"), ("CHLNU4", "12-19", "Export No 4"),
    ("BUNYE4", "12-20", "Split 4"), ("SUNPO4", "12-21", "Packages 4"),
    ("CHPOST", "12-22", "Post Office"), ("CHLMUN", "12-23", "Export Licence"),
    ("WE2YES", "12-24", "No Volume Weight"), ("PIKCHK", "10-08", "Pickup"),
    ("WIPGBN", "10-22", "Payment"), ("ORDDAT", "50-03", "Order Date"),
    ("OWNENG", "50-02", "Buyer English Name"), ("HALAMT", "10-29", "Discount"),
    ("POOQTY", "50-05", "Total Packages"), ("SNDNME", "20-01", "Shipper"),
    ("SNDZIP", "20-02", "Shipper Zip"), ("SNDAD1", "20-03", "Shipper Address"),
    ("SNDTEL", "20-05", "Shipper Phone"),
]

# One order of the exporter's sheet: the fields that differ from row to row, over the common ones.
COMMON = {
    "OWNAD5": "", "OWNTE1": "81", "SERGBN": "4", "ITMSIN": "SKIN CARE CREAM", "HSCODE": "3304990000",
    "ORDQTY": "1", "WEIGHT": "1", "WEIGH2": "0", "SGAROO": "20", "SSEROO": "15", "HEIGHT": "10",
    "WONSAN": "KR", "ITMGBN": "1", "BOOHUM": "N", "ITMTYP": "EM", "GWANSE": "Y", "BOOAMT": "0",
    "CHLYES": "N", "BUNYES": "N", "SUNPOO": "0", "BUNYE2": "N", "SUNPO2": "0", "BUNYE3": "N",
    "SUNPO3": "0", "BUNYE4": "N", "SUNPO4": "0", "CHPOST": "07282", "CHLMUN": "N", "WE2YES": "N",
    "PIKCHK": "1", "WIPGBN": "현금", "ORDDAT": "20261214", "HALAMT": "0", "POOQTY": "1",
    "SNDNME": "HANBIT TRADING", "SNDZIP": "07282", "SNDAD1": "70 Seonyu-ro, Seoul",
    "SNDTEL": "02-2631-4500",
}
ORDERS = [
    {"ORDCDE": "HB-1001", "MEMNME": "Sato Hanako", "GUKGAA": "JP", "OWNZIP": "1500001",
     "OWNAD1": "1-2-3 Jingumae", "OWNAD2": "Shibuya-ku Tokyo", "OWNTEL": "81-3-5555-0101",
     "OWNTE2": "3", "OWNTE3": "5555", "OWNTE4": "0101", "ITMLST": "Hydrating Cream",
     "ORDAMT": "25", "OWNENG": "SATO HANAKO"},
    # A recipient name in Hangul on an outbound shipment: in error until it is written in English.
    {"ORDCDE": "HB-1002", "MEMNME": "김하나", "GUKGAA": "JP", "OWNZIP": "5300001",
     "OWNAD1": "4-5-6 Umeda", "OWNAD2": "Kita-ku Osaka", "OWNTEL": "81-6-5555-0202",
     "OWNTE2": "6", "OWNTE3": "5555", "OWNTE4": "0202", "ITMLST": "Toner",
     "ORDAMT": "18", "OWNENG": "KIM HANA"},
    {"ORDCDE": "HB-1003", "MEMNME": "Tanaka Ken", "GUKGAA": "JP", "OWNZIP": "8100001",
     "OWNAD1": "7-8 Tenjin", "OWNAD2": "Chuo-ku Fukuoka", "OWNTEL": "81-92-555-0303",
     "OWNTE2": "92", "OWNTE3": "555", "OWNTE4": "0303", "ITMLST": "Sun Cream",
     "ORDAMT": "22", "OWNENG": "TANAKA KEN"},
]

# The standard layouts of SYS0001 (db/demo/intake.sql): headers from column A, then the rows.
STANDARD_EMS = (["송장번호", "주문번호", "수취인", "국가", "주소", "전화번호", "상품명", "수량"], [
    ["", "EMS-2001", "John Smith", "US", "1458 Maple Ave, Springfield IL", "1-217-555-0147",
     "Face Mask", "2"],
    ["", "EMS-2002", "Mei Lin", "SG", "10 Orchard Road", "65-6555-0101", "Lip Balm", "1"],
])
STANDARD_MARKET = (["송장번호", "주문번호", "수령자명", "우편번호", "배송지", "연락처", "상품명"], [
    ["", "OM-3001", "Ahmad Faiz", "50450", "12 Jalan Ampang, Kuala Lumpur", "60-3-5555-0101",
     "Serum"],
    ["", "OM-3002", "Somchai P.", "10110", "99 Sukhumvit Rd, Bangkok", "66-2-555-0202",
     "Essence"],
])


def letters(col):
    out = ""
    if col > 26:
        out += chr(ord("A") + (col - 1) // 26 - 1)
    return out + chr(ord("A") + (col - 1) % 26)


def write_xlsx(path, rows):
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    pkg = "http://schemas.openxmlformats.org/package/2006/relationships"
    sheet = []
    for r, row in enumerate(rows, 1):
        cells = "".join(
            f'<c r="{letters(c)}{r}" t="inlineStr"><is><t xml:space="preserve">{escape(v)}</t></is></c>'
            for c, v in enumerate(row, 1) if v != "")
        sheet.append(f'<row r="{r}">{cells}</row>')
    parts = {
        "[Content_Types].xml":
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '</Types>',
        "_rels/.rels": f'<Relationships xmlns="{pkg}"><Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": f'<workbook xmlns="{main}" xmlns:r="{rel}"><sheets><sheet name="주문" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": f'<Relationships xmlns="{pkg}"><Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": f'<worksheet xmlns="{main}"><sheetData>{"".join(sheet)}</sheetData></worksheet>',
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            # A fixed date keeps the files the same from run to run.
            info = zipfile.ZipInfo(name, date_time=(2026, 12, 14, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text.encode("utf-8"))


def exporter_rows():
    header = [h for _, _, h in EXPORTER]
    rows = []
    for order in ORDERS:
        values = dict(COMMON, **order)
        rows.append([values.get(f, "") for f, _, _ in EXPORTER])
    return [header] + rows


def sql():
    j118 = ",\n".join(f"    ('QX00001', 1, '{code}', '{letters(i)}', '{h}')"
                      for i, (_, code, h) in enumerate(EXPORTER, 1) if code)
    j119 = ",\n".join(f"    ('QX00001', 1, {i}, '{letters(i)}', '{h}')"
                      for i, (_, _, h) in enumerate(EXPORTER, 1))
    return j118, j119


def main():
    if "--sql" in sys.argv:
        j118, j119 = sql()
        print("-- J118\n" + j118 + "\n-- J119\n" + j119)
        return
    os.makedirs(OUT, exist_ok=True)
    write_xlsx(os.path.join(OUT, "QX00001-1-hanbit.xlsx"), exporter_rows())
    write_xlsx(os.path.join(OUT, "SYS0001-1-ems-standard.xlsx"), [STANDARD_EMS[0]] + STANDARD_EMS[1])
    write_xlsx(os.path.join(OUT, "SYS0001-2-open-market.xlsx"),
               [STANDARD_MARKET[0]] + STANDARD_MARKET[1])


if __name__ == "__main__":
    main()
