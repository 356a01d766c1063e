// The file system's form of an engine path: UTF-8 with '/' separators. Null gives the empty path.
#pragma once

#include "Containers/UnrealString.h"

#include <string>

namespace QelFile
{
	inline std::string NativePath(const TCHAR* Path)
	{
		if (!Path)
		{
			return std::string();
		}
		FString Normal(Path);
		Normal.ReplaceInline(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
		return Normal.ToUtf8();
	}
}
