/*
 * Gives the reflected test types their behaviour and registers them. Most UTestThing functions
 * only append a line to Calls, so a test can read back which function ran and with what arguments.
 * The registration blocks bind text names to members, and those names are what paths, console
 * lines and error messages use, so renaming one means changing the tests that spell it out.
 * Destruction is recorded in a separate log shared by the whole process.
 */
#include "CoreUObjectTestTypes.h"

TArray<FString>& FTestDestroyLog::Names()
{
	// A function-local static is built on first use, so the log exists whenever the first object
	// is destroyed. Callers get a reference to the one array, and entries stay until someone
	// empties it.
	static TArray<FString> Log;
	return Log;
}

IMPLEMENT_ENUM(ETestColor)
{
	Enum.Value(TEXT("Red"), ThisEnum::Red);
	Enum.Value(TEXT("Green"), ThisEnum::Green).DisplayName(TEXT("Leaf green"));
	Enum.Value(TEXT("Blue"), ThisEnum::Blue);
}

IMPLEMENT_ENUM(ETestSigned)
{
	Enum.Value(TEXT("Low"), ThisEnum::Low);
	Enum.Value(TEXT("High"), ThisEnum::High);
	// MAX has no value of its own in the declaration, so it follows High and equals 101.
	Enum.Value(TEXT("MAX"), ThisEnum::MAX);
}

IMPLEMENT_STRUCT(FTestPair)
{
	Struct.Property(TEXT("Key"), &ThisStruct::Key);
	Struct.Property(TEXT("Count"), &ThisStruct::Count);
	Struct.Property(TEXT("Target"), &ThisStruct::Target);
}

IMPLEMENT_STRUCT(FTestOption)
{
	Struct.Property(TEXT("Value"), &ThisStruct::Value);
	Struct.Property(TEXT("Asset"), &ThisStruct::Asset);
	Struct.Property(TEXT("Weight"), &ThisStruct::Weight);
}

IMPLEMENT_CLASS(UTestTarget)
{
	Class.Property(TEXT("Tag"), &ThisClass::Tag);
}

void UTestThing::Fly(int32 Speed, const FString& Message)
{
	Calls.Add(FString::Printf(TEXT("Fly %d [%s]"), Speed, *Message));
}

int32 UTestThing::Add(int32 A, int32 B) const
{
	return A + B;
}

void UTestThing::Split(const FString& Text, FString& Left, FString& Right)
{
	// The cut is at the first comma: "a,b,c" gives "a" and "b,c". Without a comma the call returns
	// false, so the whole text goes to Left, and Right is emptied to drop whatever the caller had
	// in it.
	if (!Text.Split(TEXT(","), &Left, &Right))
	{
		Left = Text;
		Right.Empty();
	}
}

int32 UTestThing::Twice(int32 Value)
{
	return Value * 2;
}

void UTestThing::Say(const FString& Text)
{
	Calls.Add(FString::Printf(TEXT("Say [%s]"), *Text));
}

void UTestThing::Aim(UTestTarget* Target, float Angle)
{
	// %g prints 45 rather than 45.000000, which the tests' expected text relies on. The temporary
	// name string lives until Printf has returned, so the pointer into it stays valid.
	Calls.Add(FString::Printf(TEXT("Aim %s %g"), Target ? *Target->GetName() : TEXT("None"), Angle));
}

void UTestThing::Paint(ETestColor NewColor, FName Where)
{
	Color = NewColor;
	// The enum text is qualified, as in "Paint ETestColor::Green The Wall".
	Calls.Add(FString::Printf(TEXT("Paint %s %s"), *UEnum::GetValueAsString(NewColor), *Where.ToString()));
}

void UTestThing::Hush()
{
	Calls.Add(TEXT("Hush"));
}

void UTestThing::Scale(int32 Factor)
{
	Calls.Add(FString::Printf(TEXT("Scale %d"), Factor));
}

void UTestThing::Grant(uint8 Level, const UTestTarget* Receiver)
{
	// Only Level is recorded; it is widened because %d expects an int.
	Calls.Add(FString::Printf(TEXT("Grant %d"), static_cast<int32>(Level)));
}

FString UTestThing::Describe(int32 Detail) const
{
	// The native body is passed on as a member pointer. As Describe_Implementation is virtual,
	// calling it through that pointer on a UTestDerived runs the override.
	return QelReflection::CallNativeEvent(this, TEXT("Describe"), &ThisClass::Describe_Implementation, Detail);
}

FString UTestThing::Describe_Implementation(int32 Detail) const
{
	return FString::Printf(TEXT("native thing %d"), Detail);
}

void UTestThing::BeginDestroy()
{
	// UTestDerived has no override of its own, so its objects are logged here too.
	FTestDestroyLog::Names().Add(GetName());
	Super::BeginDestroy();
}

IMPLEMENT_CLASS(UTestThing)
{
	Class.Property(TEXT("Count"), &ThisClass::Count).Flags(CPF_Edit).Meta(TEXT("ClampMin"), TEXT("0"));
	Class.Property(TEXT("Label"), &ThisClass::Label);
	Class.Property(TEXT("Items"), &ThisClass::Items);
	Class.Property(TEXT("Pair"), &ThisClass::Pair);
	Class.Property(TEXT("Options"), &ThisClass::Options);
	Class.Property(TEXT("Note"), &ThisClass::Note);
	Class.Property(TEXT("MaybeTarget"), &ThisClass::MaybeTarget);
	Class.Property(TEXT("Named"), &ThisClass::Named);
	Class.Property(TEXT("Tags"), &ThisClass::Tags);
	Class.Property(TEXT("Kind"), &ThisClass::Kind);
	Class.Property(TEXT("Watched"), &ThisClass::Watched);
	Class.Property(TEXT("Color"), &ThisClass::Color);
	// The transient flag keeps this value out of duplicates, where the tests expect 0.
	Class.Property(TEXT("Scratch"), &ThisClass::Scratch, CPF_Transient);
	Class.Property(TEXT("Child"), &ThisClass::Child);

	// Parameter names follow the order of the C++ parameters and show up in errors such as
	// "Missing argument for parameter Speed of Fly". FUNC_Exec is what opens a function to
	// unforced calls by name.
	Class.Function(TEXT("Fly"), &ThisClass::Fly, TEXT("Speed"), TEXT("Message")).Flags(FUNC_Exec).Meta(TEXT("ToolTip"), TEXT("Flies."));
	Class.Function(TEXT("Add"), &ThisClass::Add, TEXT("A"), TEXT("B"));
	Class.Function(TEXT("Split"), &ThisClass::Split, TEXT("Text"), TEXT("Left"), TEXT("Right"));
	Class.Function(TEXT("Twice"), &ThisClass::Twice, TEXT("Value"));
	Class.Function(TEXT("Say"), &ThisClass::Say, TEXT("Text")).Flags(FUNC_Exec);
	Class.Function(TEXT("Aim"), &ThisClass::Aim, TEXT("Target"), TEXT("Angle")).Flags(FUNC_Exec);
	Class.Function(TEXT("Paint"), &ThisClass::Paint, TEXT("NewColor"), TEXT("Where")).Flags(FUNC_Exec);
	Class.Function(TEXT("Hush"), &ThisClass::Hush);
	// The text has to agree with the default argument in the declaration, as calls by name read it
	// from here and C++ calls do not.
	Class.Function(TEXT("Scale"), &ThisClass::Scale, TEXT("Factor")).Flags(FUNC_Exec).Meta(TEXT("CPP_Default_Factor"), TEXT("2"));
	Class.Function(TEXT("Grant"), &ThisClass::Grant, TEXT("Level"), TEXT("Receiver")).Flags(FUNC_Exec | FUNC_BlueprintAuthorityOnly);
	// The event is registered under the plain name, the same one Describe passes to
	// CallNativeEvent.
	Class.Event(TEXT("Describe"), &ThisClass::Describe_Implementation, TEXT("Detail")).Flags(FUNC_BlueprintCallable);
}

void UTestDerived::Land()
{
	Calls.Add(TEXT("Land"));
}

int32 UTestDerived::Add(int32 A, int32 B) const
{
	// The added 100 shows which version ran: 1 and 2 give 103 here and 3 in the base. The function
	// is not virtual, so a C++ call through a UTestThing pointer still reaches the base one.
	return 100 + A + B;
}

FString UTestDerived::Describe_Implementation(int32 Detail) const
{
	return FString::Printf(TEXT("native derived %d"), Detail);
}

IMPLEMENT_CLASS(UTestDerived)
{
	Class.Function(TEXT("Land"), &ThisClass::Land).Flags(FUNC_Exec);
	Class.Function(TEXT("Add"), &ThisClass::Add, TEXT("A"), TEXT("B"));
}

IMPLEMENT_CLASS(UTestAbstract)
{
	Class.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_CLASS(UTestDeprecated)
{
	Class.ClassFlags(CLASS_Deprecated);
}

UTestOwner::UTestOwner()
{
	// Runs for every construction, the default object's included, so each owner starts with its
	// own Component while Link stays null.
	Component = CreateDefaultSubobject<UTestTarget>(TEXT("Component"));
}

IMPLEMENT_CLASS(UTestOwner)
{
	Class.Property(TEXT("Component"), &ThisClass::Component);
	Class.Property(TEXT("Link"), &ThisClass::Link);
}

IMPLEMENT_CLASS(UTestSettings)
{
	Class.Package(TEXT("/Game/Tests"));
	Class.Config(TEXT("Game"));
	Class.Property(TEXT("Volume"), &ThisClass::Volume, CPF_Config | CPF_Edit).Meta(TEXT("ClampMin"), TEXT("0"));
}
