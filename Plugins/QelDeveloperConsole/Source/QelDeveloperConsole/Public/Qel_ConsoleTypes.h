// The small value types that cross every boundary of the console: who authored something, the level of an
// output message, where a command runs, the kind of a declared argument and how far a value was resolved;
// one option offered for completion or as an argument value; one message of command output and one span of
// a history record's output text. Plain data: copied and moved member by member, no behaviour of their own.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"

class UQel_ConsoleValueProvider;

UENUM(BlueprintType)
enum class EQel_ConsoleOrigin : uint8
{
	// The engine, or a source that cannot be placed.
	Unreal = 0,
	// The project's own code, scripts or content.
	Project = 1,
};

UENUM(BlueprintType)
enum class EQel_ConsoleOutputLevel : uint8
{
	Log = 0,
	Display = 1,
	Warning = 2,
	Error = 3,
	Fatal = 4,
	Verbose = 5,
	VeryVerbose = 6,
};

UENUM(BlueprintType)
enum class EQel_ConsoleRoute : uint8
{
	// On the server when the target function is a server function or authority-only, else where typed.
	Inferred = 0,
	Local = 1,
	Server = 2,
	// Where typed; any routing is left to the command's handler.
	HandlerManaged = 3,
};

UENUM(BlueprintType)
enum class EQel_ConsoleArgumentKind : uint8
{
	// The value type comes from the target parameter or console variable.
	Inferred = 0,
	String = 1,
	Integer = 2,
	Number = 3,
	Boolean = 4,
	// The values come from a value provider.
	Custom = 5,
};

UENUM(BlueprintType)
enum class EQel_ConsoleValueStatus : uint8
{
	Resolved = 0,
	Unknown = 1,
	Missing = 2,
};

// One completion suggestion or one value of an argument.
USTRUCT(BlueprintType)
struct FQel_ConsoleOption
{
	GENERATED_BODY()

	// The text inserted for the option: an argument value or a command name.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Value;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Label;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Detail;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSoftObjectPtr<UObject> Icon;

	// The value provider that produced the option.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<UQel_ConsoleValueProvider> Provider;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName Identity;

	// The asset the option stands for, when it stands for one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSoftObjectPath AssetPath;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EQel_ConsoleValueStatus Resolution = EQel_ConsoleValueStatus::Unknown;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EQel_ConsoleValueStatus Destination = EQel_ConsoleValueStatus::Unknown;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Status;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Unreal;

	// Revision of the value context for which the option was made.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 ContextRevision = 0;
};

// One message of command output.
USTRUCT(BlueprintType)
struct FQel_ConsoleOutputMessage
{
	GENERATED_BODY()

	FQel_ConsoleOutputMessage() = default;
	FQel_ConsoleOutputMessage(FString InText, EQel_ConsoleOutputLevel InLevel, FString InCategory)
		: Text(std::move(InText)), Level(InLevel), Category(std::move(InCategory))
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Text;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EQel_ConsoleOutputLevel Level = EQel_ConsoleOutputLevel::Log;

	// The log category of the log line that produced the message; empty for uncategorised output, never
	// guessed from the text.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Category;
};

// One span of a history record's output text.
USTRUCT(BlueprintType)
struct FQel_ConsoleOutputSpan
{
	GENERATED_BODY()

	// Index of the span's first character in the record's output text.
	UPROPERTY(BlueprintReadOnly)
	int32 Start = 0;

	UPROPERTY(BlueprintReadOnly)
	int32 Length = 0;

	UPROPERTY(BlueprintReadOnly)
	EQel_ConsoleOutputLevel Level = EQel_ConsoleOutputLevel::Log;

	UPROPERTY(BlueprintReadOnly)
	FString Category;
};
