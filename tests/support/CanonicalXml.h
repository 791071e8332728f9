#pragma once

#include <QByteArray>
#include <QString>

namespace vek::test {

// An XML document as comparable text: one line per element, indented by
// depth, "{namespace}name", its attributes sorted (namespace declarations and
// prefixes left out) and its trimmed text. Two documents that mean the same
// give the same text; a document that is not well-formed gives "invalid XML: ...".
QString canonicalXml(const QByteArray &xml);

} // namespace vek::test
