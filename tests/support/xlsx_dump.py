"""Reads an .xlsx with openpyxl and prints what the tests check, as JSON:
the sheet names, then every filled cell of the first sheet (value, kind,
number format, bold, size, fill colour, horizontal alignment) and the widths
of the columns that have one."""
import datetime
import json
import sys

import openpyxl


def main():
    wb = openpyxl.load_workbook(sys.argv[1])
    ws = wb.worksheets[0]
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            value = c.value
            kind = "empty"
            if isinstance(value, bool):
                kind = "b"
            elif isinstance(value, (int, float)):
                kind = "n"
            elif isinstance(value, (datetime.datetime, datetime.date)):
                kind = "d"
                value = value.strftime("%Y-%m-%d")
            elif isinstance(value, str):
                kind = "s"
            fill = None
            if c.fill is not None and c.fill.fill_type == "solid":
                fill = c.fill.fgColor.rgb if isinstance(c.fill.fgColor.rgb, str) else None
            cells[c.coordinate] = {
                "value": value,
                "kind": kind,
                "format": c.number_format,
                "bold": bool(c.font.b),
                "size": float(c.font.sz) if c.font.sz else None,
                "fill": fill,
                "align": c.alignment.horizontal,
            }
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
    json.dump({"sheets": wb.sheetnames, "cells": cells, "widths": widths}, sys.stdout)


main()
