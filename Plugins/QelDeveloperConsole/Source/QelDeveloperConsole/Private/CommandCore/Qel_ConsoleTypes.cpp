/*
 * Registers the console's enums and value structs with the reflection system, all marked
 * BlueprintType so that scripts can use them as variable and pin types. Each line pairs the text
 * name that reflection sees with a C++ enumerator or member pointer, so renaming one side does not
 * rename the other. Two flag sets decide what a script may do with a member: structs that scripts
 * fill in or return take the read-write set, while the query context and the output spans are
 * handed over read-only.
 */
#include "Qel_ConsolePreviewRow.h"
#include "Qel_ConsoleTypes.h"
#include "Qel_ConsoleValueContext.h"
#include "Qel_ConsoleValueProvider.h"

#include "GameFramework/PlayerController.h"
#include "UObject/ReflectionRegistration.h"

namespace
{
	// Without CPF_BlueprintReadOnly a graph can both get and set the member; CPF_Edit also shows
	// it in property editors.
	constexpr EPropertyFlags ScriptReadWrite = CPF_Edit | CPF_BlueprintVisible;
	// CPF_BlueprintReadOnly only narrows CPF_BlueprintVisible, so both are needed for a member
	// that a graph can read but not set.
	constexpr EPropertyFlags ScriptReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
}

IMPLEMENT_ENUM(EQel_ConsoleOrigin)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("Unreal"), ThisEnum::Unreal);
	Enum.Value(TEXT("Project"), ThisEnum::Project);
}

// An enumerator added in the header also needs a line here, or this block leaves it out of what
// reflection knows.
IMPLEMENT_ENUM(EQel_ConsoleOutputLevel)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("Log"), ThisEnum::Log);
	Enum.Value(TEXT("Display"), ThisEnum::Display);
	Enum.Value(TEXT("Warning"), ThisEnum::Warning);
	Enum.Value(TEXT("Error"), ThisEnum::Error);
	Enum.Value(TEXT("Fatal"), ThisEnum::Fatal);
	Enum.Value(TEXT("Verbose"), ThisEnum::Verbose);
	Enum.Value(TEXT("VeryVerbose"), ThisEnum::VeryVerbose);
}

IMPLEMENT_ENUM(EQel_ConsoleRoute)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("Inferred"), ThisEnum::Inferred);
	Enum.Value(TEXT("Local"), ThisEnum::Local);
	Enum.Value(TEXT("Server"), ThisEnum::Server);
	Enum.Value(TEXT("HandlerManaged"), ThisEnum::HandlerManaged);
}

IMPLEMENT_ENUM(EQel_ConsoleArgumentKind)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("Inferred"), ThisEnum::Inferred);
	Enum.Value(TEXT("String"), ThisEnum::String);
	Enum.Value(TEXT("Integer"), ThisEnum::Integer);
	Enum.Value(TEXT("Number"), ThisEnum::Number);
	Enum.Value(TEXT("Boolean"), ThisEnum::Boolean);
	Enum.Value(TEXT("Custom"), ThisEnum::Custom);
}

IMPLEMENT_ENUM(EQel_ConsoleValueStatus)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("Resolved"), ThisEnum::Resolved);
	Enum.Value(TEXT("Unknown"), ThisEnum::Unknown);
	Enum.Value(TEXT("Missing"), ThisEnum::Missing);
}

// Value providers return arrays of this struct from their Complete event. A script override has to
// build the options itself, which is why the members are writable.
IMPLEMENT_STRUCT(FQel_ConsoleOption)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("Value"), &ThisStruct::Value, ScriptReadWrite);
	Struct.Property(TEXT("Label"), &ThisStruct::Label, ScriptReadWrite);
	Struct.Property(TEXT("Detail"), &ThisStruct::Detail, ScriptReadWrite);
	Struct.Property(TEXT("Icon"), &ThisStruct::Icon, ScriptReadWrite);
	Struct.Property(TEXT("Provider"), &ThisStruct::Provider, ScriptReadWrite);
	Struct.Property(TEXT("Identity"), &ThisStruct::Identity, ScriptReadWrite);
	Struct.Property(TEXT("AssetPath"), &ThisStruct::AssetPath, ScriptReadWrite);
	Struct.Property(TEXT("Resolution"), &ThisStruct::Resolution, ScriptReadWrite);
	Struct.Property(TEXT("Destination"), &ThisStruct::Destination, ScriptReadWrite);
	Struct.Property(TEXT("Status"), &ThisStruct::Status, ScriptReadWrite);
	Struct.Property(TEXT("Origin"), &ThisStruct::Origin, ScriptReadWrite);
	Struct.Property(TEXT("ContextRevision"), &ThisStruct::ContextRevision, ScriptReadWrite);
}

// Writable, unlike the span below: a script can put together a message of its own with text, level
// and category.
IMPLEMENT_STRUCT(FQel_ConsoleOutputMessage)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("Text"), &ThisStruct::Text, ScriptReadWrite);
	Struct.Property(TEXT("Level"), &ThisStruct::Level, ScriptReadWrite);
	Struct.Property(TEXT("Category"), &ThisStruct::Category, ScriptReadWrite);
}

// Holds a range with its level and category but no text, so Start and Length mean something only
// beside the text they were measured on. Read-only members keep a script from moving them out of
// step with it.
IMPLEMENT_STRUCT(FQel_ConsoleOutputSpan)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("Start"), &ThisStruct::Start, ScriptReadOnly);
	Struct.Property(TEXT("Length"), &ThisStruct::Length, ScriptReadOnly);
	Struct.Property(TEXT("Level"), &ThisStruct::Level, ScriptReadOnly);
	Struct.Property(TEXT("Category"), &ThisStruct::Category, ScriptReadOnly);
}

IMPLEMENT_STRUCT(FQel_ConsolePreviewRow)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("Label"), &ThisStruct::Label, ScriptReadWrite);
	Struct.Property(TEXT("Detail"), &ThisStruct::Detail, ScriptReadWrite);
	Struct.Property(TEXT("Icon"), &ThisStruct::Icon, ScriptReadWrite);
	Struct.Property(TEXT("Depth"), &ThisStruct::Depth, ScriptReadWrite);
}

// The Query argument of a provider's Complete and ResolveValue events. An override reads the
// question from it and answers through its return value, so no member needs to be writable.
IMPLEMENT_STRUCT(FQel_ConsoleValueContext)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("Player"), &ThisStruct::Player, ScriptReadOnly);
	Struct.Property(TEXT("Input"), &ThisStruct::Input, ScriptReadOnly);
	Struct.Property(TEXT("ParameterClass"), &ThisStruct::ParameterClass, ScriptReadOnly);
	Struct.Property(TEXT("bRemoteValues"), &ThisStruct::bRemoteValues, ScriptReadOnly);
	Struct.Property(TEXT("DependencyValue"), &ThisStruct::DependencyValue, ScriptReadOnly);
}

// The return value of a provider's ResolveValue event; an override must be able to set all three
// members to report either a value or an error.
IMPLEMENT_STRUCT(FQel_ConsoleValueResult)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("bValid"), &ThisStruct::bValid, ScriptReadWrite);
	Struct.Property(TEXT("Value"), &ThisStruct::Value, ScriptReadWrite);
	Struct.Property(TEXT("Error"), &ThisStruct::Error, ScriptReadWrite);
}
