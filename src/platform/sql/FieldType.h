/*
 * Groups the data-entry types into numbers and dates for callers that treat each group alike; a
 * type in neither group, such as Boolean, String or Unknown, gets false from both tests.
 */
#pragma once

namespace vek {

// Field and parameter types, as the data-entry code names them.
enum class FieldType {
    Unknown,
    String,
    FixedChar,
    WideString,
    Memo,
    Smallint,
    Integer,
    Largeint,
    AutoInc,
    Boolean,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    Blob,
    Variant,
};

inline bool isNumericType(FieldType t)
{
    switch (t) {
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Largeint: case FieldType::AutoInc:
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD:
        return true;
    default:
        return false;
    }
}

inline bool isDateType(FieldType t)
{
    return t == FieldType::Date || t == FieldType::DateTime || t == FieldType::Time;
}

} // namespace vek
