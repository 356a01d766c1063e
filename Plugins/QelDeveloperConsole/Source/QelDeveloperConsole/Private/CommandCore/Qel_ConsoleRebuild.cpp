// The module's rebuild of the declared commands at start-up and after every script reload: the reset, a new
// registry discovered, its names registered (outside commandlets), the result reported in the log and on
// screen, and the phase timings logged when asked for. Discovery and the declaration rules are the registry's
// (Qel_ConsoleRegistry.cpp, Qel_ConsoleDeclarationRules.cpp), registration is Qel_ConsoleRegistration.cpp, and
// the hooks that call the rebuild are in QelDeveloperConsole.cpp.
#include "QelDeveloperConsole.h"

#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValidationTiming.h"

#include <limits>

namespace
{
	TAutoConsoleVariable<bool> CVarProfileValidation(
		TEXT("pw.Debug.Console.ProfileValidation"),
		false,
		TEXT("Log phase timings for console declaration validation on startup and each script reload."),
		ECVF_Default);

	// "QelConsl" in ASCII, most significant byte first.
	constexpr uint64 ValidationMessageKey = 0x51656C436F6E736CULL;

	double TicksToMilliseconds(const int64 Ticks)
	{
		return static_cast<double>(Ticks) * FPlatformTime::GetSecondsPerCycle64() * 1000.0;
	}
}

void FQelDeveloperConsoleModule::RebuildDefinitions(const FString& Reason)
{
	TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_RebuildDefinitions);
	check(IsInGameThread());

	const bool bProfile = CVarProfileValidation.GetValueOnGameThread();
	// Puts the previous timing object back on every way out, an exception included.
	FQel_ConsoleValidationTiming Timing;
	if (bProfile)
	{
		Timing.Start();
	}

	QelConsole::ResetDefinitions();
	UQel_ConsoleRegistry* Registry = QelConsole::DefinitionRegistry();

	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Registration);
	if (!IsRunningCommandlet())
	{
		Registry->RegisterHandlers();
	}

	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Reporting);
	ReportValidation();

	const int32 NumErrors = Registry->GetValidationErrors().Num();
	const int32 NumCommands = Registry->Commands.Num();
	const int32 NumProviders = Registry->Providers.Num();

	if (!Timing.IsCurrent())
	{
		return;
	}
	// Closes the reporting phase.
	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Reporting);
	double Milliseconds[FQel_ConsoleValidationTiming::NumPhases];
	double Total = 0.0;
	for (int32 Phase = 0; Phase < FQel_ConsoleValidationTiming::NumPhases; ++Phase)
	{
		Milliseconds[Phase] = TicksToMilliseconds(Timing.Totals[Phase]);
		Total += Milliseconds[Phase];
	}
	const double Validation = Milliseconds[FQel_ConsoleValidationTiming::States] + Milliseconds[FQel_ConsoleValidationTiming::Arguments]
		+ Milliseconds[FQel_ConsoleValidationTiming::Names];
	UE_LOG(LogTemp, Display,
		TEXT("ConsoleValidationTiming reason=%s status=%s commands=%d providers=%d total_ms=%.6f validation_ms=%.6f reset_ms=%.6f classes_ms=%.6f providers_ms=%.6f declarations_ms=%.6f states_ms=%.6f arguments_ms=%.6f names_ms=%.6f registration_ms=%.6f reporting_ms=%.6f"),
		*Reason, NumErrors == 0 ? TEXT("valid") : TEXT("invalid"), NumCommands, NumProviders, Total, Validation,
		Milliseconds[FQel_ConsoleValidationTiming::Reset], Milliseconds[FQel_ConsoleValidationTiming::Classes],
		Milliseconds[FQel_ConsoleValidationTiming::Providers], Milliseconds[FQel_ConsoleValidationTiming::Declarations],
		Milliseconds[FQel_ConsoleValidationTiming::States], Milliseconds[FQel_ConsoleValidationTiming::Arguments],
		Milliseconds[FQel_ConsoleValidationTiming::Names], Milliseconds[FQel_ConsoleValidationTiming::Registration],
		Milliseconds[FQel_ConsoleValidationTiming::Reporting]);
}

void FQelDeveloperConsoleModule::ReportValidation()
{
	const int32 NumErrors = QelConsole::DefinitionRegistry()->GetValidationErrors().Num();
	if (NumErrors > 0)
	{
		const FString Message = FString::Printf(
			TEXT("Developer console declarations failed validation (%d errors). Declared commands are disabled. Fix the declarations and reload scripts; see the log for details."),
			NumErrors);
		UE_LOG(LogTemp, Error, TEXT("%s"), *Message);
		if (GEngine && !IsRunningCommandlet())
		{
			GEngine->AddOnScreenDebugMessage(ValidationMessageKey, std::numeric_limits<float>::max(), FColor::Red, Message, true, FVector2D(1.0, 1.0));
		}
	}
	else if (GEngine)
	{
		GEngine->RemoveOnScreenDebugMessage(ValidationMessageKey);
	}
}
