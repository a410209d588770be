#pragma once

// Helpers for expanding the table descriptions of data/tables/*.inc. Each header that expands
// them defines TESSEL_ENTITY(Name) and TESSEL_META(Name) (the class names of a table), includes
// one of the Expand*.inc files (which define TESSEL_TABLE, TESSEL_COLUMN and TESSEL_TABLE_END for
// one kind of output), includes the descriptions, and ends with ExpandDone.inc.

#define TESSEL_SQL_TYPE_INTEGER ::Tessel::SqlType::Integer
#define TESSEL_SQL_TYPE_REAL ::Tessel::SqlType::Real
#define TESSEL_SQL_TYPE_TEXT ::Tessel::SqlType::Text
#define TESSEL_SQL_TYPE_BOOLEAN ::Tessel::SqlType::Boolean
// TIME: an INTEGER column holding a Unix time, in seconds, held in 64 bits.
#define TESSEL_SQL_TYPE_TIME ::Tessel::SqlType::Integer

// The C++ type of a column's property.
#define TESSEL_CPP_TYPE_INTEGER ::Tessel::CppType<::Tessel::SqlType::Integer>
#define TESSEL_CPP_TYPE_REAL ::Tessel::CppType<::Tessel::SqlType::Real>
#define TESSEL_CPP_TYPE_TEXT ::Tessel::CppType<::Tessel::SqlType::Text>
#define TESSEL_CPP_TYPE_BOOLEAN ::Tessel::CppType<::Tessel::SqlType::Boolean>
#define TESSEL_CPP_TYPE_TIME std::int64_t
