/*
 * Gives the text after the last slash, or the whole name without one.
 */
#include "Misc/PackageName.h"

FString FPackageName::GetShortName(const FString& LongName)
{
	int32 Slash = INDEX_NONE;
	return LongName.FindLastChar(TEXT('/'), Slash) ? LongName.RightChop(Slash + 1) : LongName;
}
