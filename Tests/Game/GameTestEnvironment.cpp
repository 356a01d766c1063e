#include "Qel_ConsoleOrigin.h"
#include "QelSampleGame.h"

#include <gtest/gtest.h>

namespace
{
	// Origin classification reads the project once per process, on first use: this makes that first use
	// happen with the sample game's project, before any test runs.
	class FSampleProjectEnvironment : public ::testing::Environment
	{
	public:
		void SetUp() override
		{
			QelGame::DeclareSampleProject();
			QelConsole::ClassIsProject(UObject::StaticClass());
		}
	};

	[[maybe_unused]] ::testing::Environment* const SampleProjectEnvironment = ::testing::AddGlobalTestEnvironment(new FSampleProjectEnvironment);
}
