/*
 * Formats patterns with numbered places through FText::Format and compares the resulting text.
 * Anything that is not a place with a matching argument must come out unchanged.
 */
#include "Internationalization/Text.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextFormat, OrderedArgumentsFillTheirPlacesAndEverythingElseStaysAsWritten)
{
	struct FCase
	{
		const char* What;
		const char* Pattern;
		const char* Expected;
	};
	// Two arguments: "Log" and 10.
	const FCase Cases[] = {
		{"one place", "Favourite {1}", "Favourite 10"},
		{"both, out of order and repeated", "{1}:{0}:{1}", "10:Log:10"},
		{"no places", "no braces", "no braces"},
		{"an index without an argument", "{2} stays", "{2} stays"},
		{"a large index", "{123456789012}", "{123456789012}"},
		{"an empty pair", "{} stays", "{} stays"},
		{"a name, not an index", "{Name}", "{Name}"},
		{"an unclosed brace", "ends in {0", "ends in {0"},
		{"a lone closing brace", "a } b", "a } b"},
		{"a brace before a place", "{{0}}", "{Log}"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// The number is passed bare, without being wrapped in FText. For "{{0}}" the outer braces
		// stay literal and the inner {0} becomes Log, giving "{Log}".
		const FText Result = FText::Format(FText::FromString(FString(Case.Pattern)), FText::FromString(TEXT("Log")), 10);
		EXPECT_EQ(Result.ToString().ToUtf8(), std::string(Case.Expected));
	}
}

TEST(TextFormat, AnArgumentsOwnBracesAreNeverExpanded)
{
	// Inserted text is not scanned again; otherwise the {1} from the first argument would turn
	// into "two".
	const FText Result = FText::Format(FText::FromString(TEXT("{0} and {1}")), FText::FromString(TEXT("{1}")), FText::FromString(TEXT("two")));
	EXPECT_EQ(Result.ToString(), FString(TEXT("{1} and two")));
	// No grouping separator is added at the thousands.
	EXPECT_EQ(FText::AsNumber(-1000).ToString(), FString(TEXT("-1000")));
}
