// Log categories with a run-time verbosity, and UE_LOG. A line above its category's verbosity is
// dropped before it is formatted. Fatal lines are logged, then the process aborts.
#pragma once

#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

// Holds a log category's name and current verbosity, and the macros that declare, define and write
// to categories. The declare and define macros generate a struct per category derived from this
// class, so a category is a global object whose constructor sets its starting level. UE_LOG asks
// that object whether the level is suppressed and, if not, formats the text and passes it to
// QelLog::Log. The verbosity is atomic because threads may log while another changes it.
class FLogCategoryBase
{
public:
	FLogCategoryBase(const TCHAR* InName, ELogVerbosity::Type InDefaultVerbosity)
		: Name(InName), DefaultVerbosity(InDefaultVerbosity), Verbosity(InDefaultVerbosity) {}

	// The mask strips flag bits so that only the level is compared; a level equal to the
	// category's passes. Relaxed order is enough because no other data is published through this
	// value.
	bool IsSuppressed(ELogVerbosity::Type Level) const { return (Level & ELogVerbosity::VerbosityMask) > Verbosity.load(std::memory_order_relaxed); }
	ELogVerbosity::Type GetVerbosity() const { return Verbosity.load(std::memory_order_relaxed); }
	void SetVerbosity(ELogVerbosity::Type Level) { Verbosity.store(static_cast<ELogVerbosity::Type>(Level & ELogVerbosity::VerbosityMask)); }
	void ResetToDefault() { Verbosity.store(DefaultVerbosity); }
	FName GetCategoryName() const { return FName(Name); }
	const TCHAR* GetCategoryText() const { return Name; }

private:
	// Kept as a pointer, not copied, so the text must outlive the category; the macros pass string
	// literals.
	const TCHAR* Name;
	ELogVerbosity::Type DefaultVerbosity;
	std::atomic<ELogVerbosity::Type> Verbosity;
};

namespace QelLog
{
	void Log(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message);
}

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName : public FLogCategoryBase \
	{ \
		FLogCategory##CategoryName() : FLogCategoryBase(TEXT(#CategoryName), ELogVerbosity::DefaultVerbosity) {} \
	} CategoryName;

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

// Static gives each source file that uses this its own object, so a verbosity change there reaches
// no other file.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName : public FLogCategoryBase \
	{ \
		FLogCategory##CategoryName() : FLogCategoryBase(TEXT(#CategoryName), ELogVerbosity::DefaultVerbosity) {} \
	} CategoryName;

#define UE_LOG_ACTIVE(CategoryName, Verbosity) (!(CategoryName).IsSuppressed(ELogVerbosity::Verbosity))
#define UE_GET_LOG_VERBOSITY(CategoryName) ((CategoryName).GetVerbosity())

// Format arguments are evaluated only when the line is logged, so they must not carry needed side
// effects.
#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (!(CategoryName).IsSuppressed(ELogVerbosity::Verbosity)) \
		{ \
			::QelLog::Log((CategoryName), ELogVerbosity::Verbosity, FString::Printf(Format, ##__VA_ARGS__)); \
		} \
	} while (0)

DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogConsoleManager, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogInit, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogExec, Warning, All)
