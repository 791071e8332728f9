#pragma once

#include <QJsonObject>
#include <QString>

namespace vek::test {

// What Debian's python3-openpyxl reads in a spreadsheet file (an independent
// reader): {"sheets": [...], "cells": {"A1": {"value", "kind" (s, n, d),
// "format", "bold", "size", "fill" ("FFC0C0C0"), "align"}}, "widths": {"A": w}}.
// An empty object when the file cannot be read.
QJsonObject readXlsx(const QString &path);

} // namespace vek::test
