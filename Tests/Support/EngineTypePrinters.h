// GoogleTest printers for the engine's text types, so that failed expectations show readable values.
#pragma once

#include "CoreMinimal.h"

#include <ostream>

inline void PrintTo(const FString& Text, std::ostream* Out)
{
	*Out << '"' << Text.ToUtf8() << '"';
}

inline void PrintTo(const FName& Name, std::ostream* Out)
{
	*Out << Name.ToString().ToUtf8();
}

inline void PrintTo(const FText& Text, std::ostream* Out)
{
	*Out << "FText(\"" << Text.ToString().ToUtf8() << "\")";
}
