// Running the demo host in this process, as the demo tests do: its project in a fresh folder, its input a
// text or a script of lines and pauses.
#pragma once

#include "QelDemoHost.h"
#include "TemporaryDirectory.h"

#include <sstream>
#include <string>

struct FDemoRun
{
	int ExitCode = -1;
	std::string Out;
	std::string Err;
};

// Lines for the shell, each after a number of polls that find no line (frames the game runs meanwhile).
class FScriptedLines final : public QelGame::IDemoLineSource
{
public:
	struct FStep
	{
		int32 EmptyPolls = 0;
		FString Line;
	};

	explicit FScriptedLines(TArray<FStep> InSteps) : Steps(std::move(InSteps)) {}

	EPoll Poll(double, FString& OutLine) override
	{
		if (Next >= Steps.Num())
		{
			return EPoll::End;
		}
		FStep& Step = Steps[Next];
		if (Step.EmptyPolls > 0)
		{
			--Step.EmptyPolls;
			return EPoll::Waiting;
		}
		OutLine = Step.Line;
		++Next;
		return EPoll::Line;
	}

private:
	TArray<FStep> Steps;
	int32 Next = 0;
};

inline FDemoRun RunDemoWith(TArray<FString> Args, QelGame::IDemoLineSource& Lines)
{
	FTemporaryDirectory Project;
	Args.Add(TEXT("--project-dir"));
	Args.Add(Project.Path());
	std::ostringstream Out;
	std::ostringstream Err;
	FDemoRun Run;
	Run.ExitCode = QelGame::RunDemo(Args, Lines, Out, Err);
	Run.Out = Out.str();
	Run.Err = Err.str();
	return Run;
}

inline FDemoRun RunDemo(TArray<FString> Args, const std::string& Input = std::string())
{
	std::istringstream In(Input);
	QelGame::FDemoStreamLines Lines(In);
	return RunDemoWith(std::move(Args), Lines);
}

// The arguments that run each line with `--exec`.
inline TArray<FString> ExecArguments(std::initializer_list<const TCHAR*> Lines)
{
	TArray<FString> Args;
	for (const TCHAR* Line : Lines)
	{
		Args.Add(TEXT("--exec"));
		Args.Add(Line);
	}
	return Args;
}
