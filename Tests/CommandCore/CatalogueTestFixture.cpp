/*
 * Compares two catalogue entries field by field and reports each difference as a gtest failure.
 * ExpectSameEntry checks the entry's own fields, then passes the parameters to ExpectSameParameter
 * in pairs matched by index, so their order counts. Option lists are turned into vectors of
 * strings first, which lets gtest print both sides. Nearly every check is an EXPECT, so one run
 * shows as many differences as possible.
 */
#include "CatalogueTestFixture.h"

namespace
{
	using namespace CatalogueTest;

	std::vector<std::string> OptionDetails(const FQel_ConsoleParameter& Parameter)
	{
		std::vector<std::string> Details;
		for (const FQel_ConsoleOption& Option : Parameter.Options)
		{
			Details.push_back(U8(Option.Detail));
		}
		return Details;
	}

	void ExpectSameParameter(const FQel_ConsoleParameter& Actual, const FQel_ConsoleParameter& Expected, const std::string& Where)
	{
		EXPECT_EQ(U8(Actual.Name), U8(Expected.Name)) << Where;
		EXPECT_EQ(U8(Actual.Type), U8(Expected.Type)) << Where;
		EXPECT_EQ(Actual.DefaultValue.IsSet(), Expected.DefaultValue.IsSet()) << Where;
		// The optionals are read only when both are set; if just one is, the check above has
		// already failed.
		if (Actual.DefaultValue.IsSet() && Expected.DefaultValue.IsSet())
		{
			EXPECT_EQ(U8(*Actual.DefaultValue), U8(*Expected.DefaultValue)) << Where;
		}
		EXPECT_EQ(Actual.bOmittable, Expected.bOmittable) << Where;
		EXPECT_EQ(Actual.bNumeric, Expected.bNumeric) << Where;
		EXPECT_EQ(Actual.bTakesRest, Expected.bTakesRest) << Where;
		EXPECT_EQ(Actual.bHiddenFromUsage, Expected.bHiddenFromUsage) << Where;
		EXPECT_EQ(OptionValues(Actual), OptionValues(Expected)) << Where;
		EXPECT_EQ(OptionLabels(Actual), OptionLabels(Expected)) << Where;
		EXPECT_EQ(OptionDetails(Actual), OptionDetails(Expected)) << Where;
		// References are compared by address, so the very same object is required; two unset
		// references match.
		EXPECT_EQ(Actual.Declared.Get(), Expected.Declared.Get()) << Where;
		EXPECT_EQ(Actual.Enum.Get(), Expected.Enum.Get()) << Where;
		EXPECT_EQ(Actual.ParameterClass.Get(), Expected.ParameterClass.Get()) << Where;
	}
}

namespace CatalogueTest
{
	void ExpectSameEntry(const FQel_ConsoleCommand& Actual, const FQel_ConsoleCommand& Expected)
	{
		const std::string Where = U8(Expected.Name);
		// Compared with case, so "fog" for "Fog" fails. Where holds only the expected name, so the
		// actual one is added to the message.
		EXPECT_TRUE(Actual.Name.Equals(Expected.Name, ESearchCase::CaseSensitive)) << U8(Actual.Name) << " for " << Where;
		EXPECT_EQ(U8(Actual.Target), U8(Expected.Target)) << Where;
		EXPECT_EQ(Actual.Aliases, Expected.Aliases) << Where;
		EXPECT_EQ(U8(Actual.Owner), U8(Expected.Owner)) << Where;
		EXPECT_EQ(Actual.Origin, Expected.Origin) << Where;
		EXPECT_EQ(U8(Actual.Help), U8(Expected.Help)) << Where;
		EXPECT_EQ(Actual.Function.Get(), Expected.Function.Get()) << Where;
		EXPECT_EQ(Actual.Definition.Get(), Expected.Definition.Get()) << Where;
		EXPECT_EQ(Actual.bServer, Expected.bServer) << Where;
		EXPECT_EQ(Actual.bExecFunction, Expected.bExecFunction) << Where;
		EXPECT_EQ(Actual.bVariable, Expected.bVariable) << Where;
		EXPECT_EQ(Actual.bShadowed, Expected.bShadowed) << Where;
		EXPECT_EQ(Actual.bPassThrough, Expected.bPassThrough) << Where;
		// ASSERT leaves this function when the counts differ, so the loop below cannot index past
		// the shorter array.
		ASSERT_EQ(Actual.Parameters.Num(), Expected.Parameters.Num()) << Where;
		for (int32 Index = 0; Index < Actual.Parameters.Num(); ++Index)
		{
			ExpectSameParameter(Actual.Parameters[Index], Expected.Parameters[Index], Where);
		}
	}
}
