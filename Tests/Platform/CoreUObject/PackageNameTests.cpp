/*
 * Checks that GetShortName gives the text after the last slash, the whole name when there is no
 * slash, and nothing when the name ends in one.
 */
#include "Misc/PackageName.h"

#include <gtest/gtest.h>

TEST(PackageName, TheShortNameIsThePackagesLastPathElement)
{
	struct FCase
	{
		const TCHAR* LongName;
		const TCHAR* ShortName;
	};
	const FCase Cases[] = {
		{TEXT("/Script/Engine"), TEXT("Engine")},
		{TEXT("/Script/QelDeveloperConsole"), TEXT("QelDeveloperConsole")},
		{TEXT("/Game/Maps/Arena"), TEXT("Arena")},
		{TEXT("Engine"), TEXT("Engine")},
		{TEXT("/Script/"), TEXT("")},
		{TEXT(""), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(FPackageName::GetShortName(Case.LongName).Equals(Case.ShortName)) << FString(Case.LongName).ToUtf8();
	}
}
