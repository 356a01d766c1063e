// check/checkf/verify/ensure: programmer errors only, never bad input.
// A failed check prints where it failed and aborts; ensure reports once per site and carries on.
#pragma once

#include "CoreTypes.h"

namespace QelAssert
{
	[[noreturn]] void Fail(const char* Expr, const char* File, int Line, const char* Message);
	bool Ensure(const char* Expr, const char* File, int Line);
}

#define check(expr) do { if (!(expr)) { ::QelAssert::Fail(#expr, __FILE__, __LINE__, nullptr); } } while (0)
#define checkf(expr, msg, ...) do { if (!(expr)) { ::QelAssert::Fail(#expr, __FILE__, __LINE__, "checkf"); } } while (0)
#define checkSlow(expr) check(expr)
#define checkNoEntry() ::QelAssert::Fail("unreachable", __FILE__, __LINE__, nullptr)
#define verify(expr) do { if (!(expr)) { ::QelAssert::Fail(#expr, __FILE__, __LINE__, nullptr); } } while (0)
#define verifyf(expr, msg, ...) verify(expr)
#define ensure(expr) ((expr) || ::QelAssert::Ensure(#expr, __FILE__, __LINE__))
#define ensureMsgf(expr, msg, ...) ensure(expr)
