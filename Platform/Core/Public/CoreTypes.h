// Fixed-width integer names, the engine's text character and the TEXT macro.
// TCHAR is one UTF-16 code unit: every length and index in the engine's text counts code units.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using UPTRINT = std::uintptr_t;

using TCHAR = char16_t;
using ANSICHAR = char;
using UTF8CHAR = char8_t;
using WIDECHAR = char16_t;

#define QEL_TEXT_PASTE(x) u##x
#define TEXT(x) QEL_TEXT_PASTE(x)

constexpr int32 INDEX_NONE = -1;

enum { MAX_int32 = 0x7fffffff };
constexpr int8 MAX_int8 = 0x7f;
constexpr uint8 MAX_uint8 = 0xff;
constexpr int16 MAX_int16 = 0x7fff;
constexpr uint16 MAX_uint16 = 0xffff;
constexpr uint32 MAX_uint32 = 0xffffffffu;
constexpr int64 MAX_int64 = 0x7fffffffffffffffLL;
constexpr uint64 MAX_uint64 = 0xffffffffffffffffULL;
constexpr float MAX_flt = 3.402823466e+38F;

namespace ESearchCase
{
	enum Type { CaseSensitive, IgnoreCase };
}

namespace ESearchDir
{
	enum Type { FromStart, FromEnd };
}

enum EForceInit { ForceInit, ForceInitToZero };
enum ENoInit { NoInit };

#define FORCEINLINE inline
#define UE_NODISCARD [[nodiscard]]
