// A fresh folder under the system's temporary folder, removed with everything in it when the object goes.
#pragma once

#include "Containers/UnrealString.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class FTemporaryDirectory
{
public:
	FTemporaryDirectory()
	{
		std::string Pattern = (std::filesystem::temp_directory_path() / "qel-test-XXXXXX").string();
		if (::mkdtemp(Pattern.data()))
		{
			Root = Pattern;
		}
	}
	~FTemporaryDirectory()
	{
		std::error_code Ignored;
		if (!Root.empty())
		{
			std::filesystem::permissions(Root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, Ignored);
			std::filesystem::remove_all(Root, Ignored);
		}
	}
	FTemporaryDirectory(const FTemporaryDirectory&) = delete;
	FTemporaryDirectory& operator=(const FTemporaryDirectory&) = delete;

	bool IsValid() const { return !Root.empty(); }
	// The folder, without a trailing '/'.
	FString Path() const { return FString(Root.c_str()); }
	// A path inside the folder.
	FString operator/(const FString& Relative) const { return Path() / Relative; }

private:
	std::string Root;
};
