// Precompiled header: the Qt modules nearly every unit uses.
#pragma once
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtWidgets/QtWidgets>
#include <QtSql/QtSql>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
