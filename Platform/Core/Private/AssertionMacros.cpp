/*
 * Reports failed assertions on stderr: a fatal failure flushes its message and aborts the process,
 * while an ensure prints and returns false so the caller can continue.
 */
#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

namespace QelAssert
{
	void Fail(const char* Expr, const char* File, int Line, const char* Message)
	{
		std::fprintf(stderr, "Assertion failed: %s%s%s at %s:%d\n", Expr, Message ? " " : "", Message ? Message : "", File, Line);
		std::fflush(stderr);
		std::abort();
	}

	bool Ensure(const char* Expr, const char* File, int Line)
	{
		std::fprintf(stderr, "Ensure failed: %s at %s:%d\n", Expr, File, Line);
		return false;
	}
}
