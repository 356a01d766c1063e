/*
 * Builds script classes on top of the native UTestThing and checks them through ordinary engine
 * reflection. A test describes a class with FAngelscriptClassBuilder, calls Register to turn the
 * description into a UASClass, then looks it up, makes objects of it or calls its functions.
 * FAngelscriptClassGenerator finds, reloads and removes registered classes by plain name, while
 * FAngelscriptManager describes them under the name with a leading U. These registrations outlive
 * a test body, so the fixture clears them after each test. The last tests need no script class:
 * they cover default value conversion, the world context scope and the settings object.
 */
#include "../CoreUObject/CoreUObjectTestTypes.h"

#include "AngelscriptManager.h"
#include "AngelscriptSettings.h"

#include <gtest/gtest.h>

namespace
{
	class ScriptClassTest : public ::testing::Test
	{
	protected:
		// Runs after a failed ASSERT too, so a test that stops early leaves no class behind for
		// the next one.
		void TearDown() override
		{
			// The order matters: once the generator has let go of the classes, the collection that
			// follows can free them together with the objects the test made.
			FAngelscriptClassGenerator::RemoveAllClasses();
			CollectGarbage();
		}

		// Gives back a description only. No class exists until Register is called on it, which
		// lets a test chain defaults and methods first.
		static FAngelscriptClassBuilder Thing(const TCHAR* Name) { return FAngelscriptClassBuilder(Name, UTestThing::StaticClass()); }
	};

	TEST_F(ScriptClassTest, AScriptClassIsFoundAtItsScriptPathAndDerivesFromItsNativeSuper)
	{
		UASClass* Class = Thing(TEXT("ScriptedThing")).Register();
		EXPECT_EQ(Class->GetPathName(), FString(TEXT("/Script/Angelscript.ScriptedThing")));
		EXPECT_EQ(Class->GetOutermost()->GetName(), FString(TEXT("/Script/Angelscript")));
		// With a null outer the whole path has to be given, package included.
		EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, TEXT("/Script/Angelscript.ScriptedThing")), Class);
		// The static_cast hides the known type, so Cast has to decide from the object's runtime
		// class. The next line is the counterpart: a native class is a UClass but no UASClass.
		EXPECT_NE(Cast<UASClass>(static_cast<UClass*>(Class)), nullptr);
		EXPECT_EQ(Cast<UASClass>(UTestThing::StaticClass()), nullptr);
		EXPECT_TRUE(Class->IsChildOf(UTestThing::StaticClass()));
		EXPECT_EQ(Class->GetSuperClass(), UTestThing::StaticClass());
		EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Native));
		EXPECT_EQ(FString(Class->GetPrefixCPP()), FString(TEXT("U")));
		EXPECT_EQ(FAngelscriptClassGenerator::FindClass(TEXT("ScriptedThing")), Class);

		// The new class must also be known to the engine's list of derived classes, not just point
		// upwards to its super.
		TArray<UClass*> Derived;
		GetDerivedClasses(UTestThing::StaticClass(), Derived);
		EXPECT_TRUE(Derived.Contains(Class));

		// The C++ type is the native super, as a script class has none of its own. The class
		// argument decides what is really made.
		UTestThing* Object = NewObject<UTestThing>(GetTransientPackage(), Class);
		EXPECT_EQ(Object->GetClass(), Class);
		EXPECT_EQ(Object->Label, FString(TEXT("thing")));
		Object->Fly(1, TEXT("native body still works"));
		EXPECT_EQ(Object->Calls.Num(), 1);
	}

	TEST_F(ScriptClassTest, DefaultsOfTheScriptReachItsDefaultObjectAndEveryNewInstance)
	{
		// Shows both ways to set a default: as text for a named property, or with a function that
		// writes to the default object directly. Both must be given before Register.
		UASClass* Class = Thing(TEXT("DefaultedThing"))
							  .Default(TEXT("Count"), TEXT("12"))
							  .Default(TEXT("Note"), TEXT("\"scripted\""))
							  .Defaults<UTestThing>([](UTestThing* Defaults) { Defaults->Label = TEXT("from script"); })
							  .Register();
		const UTestThing* Defaults = Cast<UTestThing>(Class->GetDefaultObject());
		ASSERT_NE(Defaults, nullptr);
		EXPECT_EQ(Defaults->Count, 12);
		// Note is an optional string: the quotes in the default text delimit the value and don't
		// become part of it.
		EXPECT_EQ(Defaults->Note, TOptional<FString>(FString(TEXT("scripted"))));
		EXPECT_EQ(Defaults->Label, FString(TEXT("from script")));

		UTestThing* Made = NewObject<UTestThing>(GetTransientPackage(), Class);
		EXPECT_EQ(Made->Count, 12);
		EXPECT_EQ(Made->Label, FString(TEXT("from script")));
		// The native class keeps its own default of 3, so the script's 12 went to the script
		// class's default object and not to the one of its super.
		EXPECT_EQ(GetDefault<UTestThing>()->Count, 3);
	}

	TEST_F(ScriptClassTest, ProcessEventRunsScriptBodiesWithOutParametersAndReturnValues)
	{
		// Kept in a variable because Method and Function return something that configures that one
		// function. Register has to be called on the class builder itself.
		FAngelscriptClassBuilder Builder = Thing(TEXT("ComputingThing"));
		// The parameter types come from the lambda after Self, and the names that follow are
		// matched to them in order. The int32& becomes an out parameter.
		Builder.Method(TEXT("Divide"), [](UTestThing* Self, int32 Dividend, int32 Divisor, int32& Remainder) -> int32
			{
				Self->Calls.Add(TEXT("Divide"));
				Remainder = Dividend % Divisor;
				return Dividend / Divisor;
			}, TEXT("Dividend"), TEXT("Divisor"), TEXT("Remainder"))
			.Flags(FUNC_BlueprintCallable);
		// The same kind of function spelled out by hand: flags and return type are given one by
		// one, and the body gets the raw parameter block in place of typed arguments.
		Builder.Function(TEXT("Greet"))
			.Param<FString>(TEXT("Who"), CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ConstParm)
			.Return<FString>()
			.Body([](UObject* Self, void* Parms)
				{
					// The offsets of Who and of the return value are looked up through the
					// reflected function, since the body knows nothing of the block's layout.
					UFunction* Function = Self->FindFunction(TEXT("Greet"));
					const FString& Who = *FindFProperty<FStrProperty>(Function, TEXT("Who"))->ContainerPtrToValuePtr<FString>(Parms);
					*Function->GetReturnProperty()->ContainerPtrToValuePtr<FString>(Parms) = TEXT("Hello, ") + Who;
				});
		UASClass* Class = Builder.Register();
		UTestThing* Object = NewObject<UTestThing>(GetTransientPackage(), Class);

		// Lower case on purpose: function names are FNames, which compare without regard to case.
		// The path below still shows the registered spelling.
		UFunction* Divide = Object->FindFunction(TEXT("divide"));
		ASSERT_NE(Divide, nullptr);
		EXPECT_FALSE(Divide->HasAnyFunctionFlags(FUNC_Native));
		// FUNC_HasOutParms was never passed to Flags. It follows from the Remainder reference.
		EXPECT_TRUE(Divide->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_HasOutParms));
		EXPECT_EQ(Divide->GetPathName(), FString(TEXT("/Script/Angelscript.ComputingThing:Divide")));
		// Allocates and initialises a block laid out for this function and destroys it at the end
		// of the scope. The string parameters of Greet below depend on that, as they must be
		// constructed before they are assigned.
		FStructOnScope Parms(Divide);
		*FindFProperty<FIntProperty>(Divide, TEXT("Dividend"))->ContainerPtrToValuePtr<int32>(Parms.GetStructMemory()) = 17;
		*FindFProperty<FIntProperty>(Divide, TEXT("Divisor"))->ContainerPtrToValuePtr<int32>(Parms.GetStructMemory()) = 5;
		Object->ProcessEvent(Divide, Parms.GetStructMemory());
		// 17 / 5 gives 3 and leaves 2. The remainder is read from the same block the call was
		// given, where out parameters are left for the caller.
		EXPECT_EQ(*FindFProperty<FIntProperty>(Divide, TEXT("Remainder"))->ContainerPtrToValuePtr<int32>(Parms.GetStructMemory()), 2);
		// Reads the result through the function's raw offset. Greet below takes the other way,
		// through the return property, and both must lead to the value the body wrote.
		EXPECT_EQ(*reinterpret_cast<int32*>(Parms.GetStructMemory() + Divide->ReturnValueOffset), 3);
		EXPECT_EQ(Object->Calls, TArray<FString>({TEXT("Divide")}));

		UFunction* Greet = Object->FindFunction(TEXT("Greet"));
		FStructOnScope GreetParms(Greet);
		*FindFProperty<FStrProperty>(Greet, TEXT("Who"))->ContainerPtrToValuePtr<FString>(GreetParms.GetStructMemory()) = TEXT("a reader with a long enough name");
		Object->ProcessEvent(Greet, GreetParms.GetStructMemory());
		EXPECT_EQ(*Greet->GetReturnProperty()->ContainerPtrToValuePtr<FString>(GreetParms.GetStructMemory()), FString(TEXT("Hello, a reader with a long enough name")));
		EXPECT_EQ(Greet->GetReturnProperty()->GetCPPType(), FString(TEXT("FString")));
	}

	TEST_F(ScriptClassTest, ScriptMethodsAreCalledByNameWithArguments)
	{
		FAngelscriptClassBuilder Builder = Thing(TEXT("ChattyThing"));
		// FUNC_Exec is what makes a function callable from a command string.
		Builder.Method(TEXT("Shout"), [](UTestThing* Self, const FString& Words, int32 Times) { Self->Calls.Add(FString::Printf(TEXT("%s x%d"), *Words, Times)); },
			TEXT("Words"), TEXT("Times"))
			.Flags(FUNC_Exec);
		UTestThing* Object = NewObject<UTestThing>(GetTransientPackage(), Builder.Register());
		FStringOutputDevice Output;
		// The first word picks the function, ignoring case. The quotes hold "two words" together
		// as one argument, and 3 is parsed as an int32, so the body records "two words x3".
		EXPECT_TRUE(Object->CallFunctionByNameWithArguments(TEXT("shout \"two words\" 3"), Output, nullptr));
		EXPECT_EQ(Object->Calls, TArray<FString>({TEXT("two words x3")}));
	}

	TEST_F(ScriptClassTest, NativeEventsDispatchToTheScriptOverride)
	{
		FAngelscriptClassBuilder Builder = Thing(TEXT("OverridingThing"));
		// Only the event's name is given, with no parameter names: the signature belongs to the
		// native event. The body calls Describe_Implementation because Describe would dispatch to
		// this override again and never end.
		Builder.Override(TEXT("Describe"), [](const UTestThing* Self, int32 Detail) { return FString::Printf(TEXT("scripted %d, native said %s"), Detail, *Self->Describe_Implementation(Detail)); });
		UASClass* Overriding = Builder.Register();
		// A script class without an override, to show that the event then falls through to the
		// native body.
		UASClass* Plain = Thing(TEXT("PlainThing")).Register();

		const UTestThing* Scripted = NewObject<UTestThing>(GetTransientPackage(), Overriding);
		// Describe is called as a plain C++ function here. It still reaches the script body, which
		// puts the native text for 5 inside its own.
		EXPECT_EQ(Scripted->Describe(5), FString(TEXT("scripted 5, native said native thing 5")));
		EXPECT_EQ(NewObject<UTestThing>(GetTransientPackage(), Plain)->Describe(5), FString(TEXT("native thing 5")));
		EXPECT_EQ(NewObject<UTestDerived>()->Describe(5), FString(TEXT("native derived 5")));

		UFunction* Override = Overriding->FindFunctionByName(TEXT("Describe"));
		EXPECT_EQ(Override->GetOwnerClass(), Overriding);
		// The link to the native event is what makes this an override and not an unrelated
		// function of the same name.
		EXPECT_EQ(Override->GetSuperFunction(), UTestThing::StaticClass()->FindFunctionByName(TEXT("Describe")));
		// None of these flags were set on the builder. They are taken over from the overridden
		// event, and so is the parameter name Detail checked below.
		EXPECT_TRUE(Override->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Const));
		EXPECT_FALSE(Override->HasAnyFunctionFlags(FUNC_Native));
		EXPECT_EQ(FindFProperty<FProperty>(Override, TEXT("Detail"))->GetCPPType(), FString(TEXT("int32")));
	}

	TEST_F(ScriptClassTest, ScriptClassesMayDeriveFromScriptClasses)
	{
		UASClass* Base = Thing(TEXT("BaseScript")).Default(TEXT("Count"), TEXT("7")).Register();
		// Thing always derives from UTestThing, so a class with another super uses the constructor
		// directly.
		FAngelscriptClassBuilder Builder(TEXT("ChildScript"), Base);
		Builder.Default(TEXT("Label"), TEXT("child"));
		UASClass* Child = Builder.Register();
		EXPECT_TRUE(Child->IsChildOf(Base));
		const UTestThing* Defaults = Cast<UTestThing>(Child->GetDefaultObject());
		// The child sets only Label. Its Count of 7 comes from the script default of its super,
		// not from the native 3.
		EXPECT_EQ(Defaults->Count, 7);
		EXPECT_EQ(Defaults->Label, FString(TEXT("child")));
	}

	TEST_F(ScriptClassTest, AReloadThatReplacesAClassSupersedesTheOldOneAndFiresTheEvent)
	{
		UASClass* Old = Thing(TEXT("ReloadedThing")).Default(TEXT("Count"), TEXT("1")).Register();
		// A script subclass that is registered before the reload, so that replacing its super
		// affects it as well.
		FAngelscriptClassBuilder OldChild(TEXT("ReloadedChild"), Old);
		OldChild.Register();
		UTestThing* OldObject = NewObject<UTestThing>(GetTransientPackage(), Old);
		// Holds the object, and through it the old class, over the first collection below. WeakOld
		// only watches the class and keeps nothing alive.
		TStrongObjectPtr<UTestThing> KeepOldObject(OldObject);
		TWeakObjectPtr<UASClass> WeakOld(Old);

		TArray<bool> Events;
		// The handler writes to a local array, so it has to be removed before that array goes out
		// of scope.
		const FDelegateHandle Handle = FAngelscriptClassGenerator::OnPostReload.AddLambda([&Events](bool bFullReload) { Events.Add(bFullReload); });
		FAngelscriptClassBuilder Replacement = Thing(TEXT("ReloadedThing"));
		Replacement.Default(TEXT("Count"), TEXT("2"));
		// The child is listed first and still names the old super: it is built after, on the new one.
		FAngelscriptClassGenerator::PerformReload(false, {FAngelscriptClassBuilder(TEXT("ReloadedChild"), Old), Replacement});
		// A reload with nothing to build still fires the event. The argument is passed on as the
		// kind of reload, hence {false, true}.
		FAngelscriptClassGenerator::PerformReload(true, {});
		FAngelscriptClassGenerator::OnPostReload.Remove(Handle);
		EXPECT_EQ(Events, TArray<bool>({false, true}));

		UASClass* New = FAngelscriptClassGenerator::FindClass(TEXT("ReloadedThing"));
		ASSERT_NE(New, nullptr);
		EXPECT_NE(New, Old);
		EXPECT_TRUE(Old->HasAnyClassFlags(CLASS_NewerVersionExists));
		EXPECT_FALSE(New->HasAnyClassFlags(CLASS_NewerVersionExists));
		// The old class points on to its replacement, so code that still holds Old can reach New
		// through GetMostUpToDateClass.
		EXPECT_EQ(Old->NewerVersion.Get(), New);
		EXPECT_EQ(Old->GetMostUpToDateClass(), New);
		// Old still exists at this point, but the path now belongs to New alone.
		EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, TEXT("/Script/Angelscript.ReloadedThing")), New);
		EXPECT_EQ(FAngelscriptClassGenerator::FindClass(TEXT("ReloadedChild"))->GetSuperClass(), New);
		EXPECT_EQ(Cast<UTestThing>(New->GetDefaultObject())->Count, 2);

		// Objects of the old class go on working, and keep their class alive.
		EXPECT_EQ(OldObject->GetClass(), Old);
		EXPECT_EQ(OldObject->Count, 1);
		CollectGarbage();
		EXPECT_TRUE(WeakOld.IsValid());
		// KeepOldObject still refers to the object, but garbage is collected in spite of such
		// references. With its last object gone the old class can go too, which the weak pointer
		// shows.
		OldObject->MarkAsGarbage();
		CollectGarbage();
		EXPECT_FALSE(WeakOld.IsValid());
	}

	TEST_F(ScriptClassTest, AReloadThatRemovesAClassRetiresIt)
	{
		UASClass* Class = Thing(TEXT("DoomedScript")).Register();
		TWeakObjectPtr<UASClass> Weak(Class);
		EXPECT_TRUE(FAngelscriptManager::Get().GetClass(TEXT("UDoomedScript")).IsValid());

		// The third argument lists classes to remove. A name that was never registered is passed
		// over and doesn't stop the removal of the others.
		FAngelscriptClassGenerator::PerformReload(true, {}, {TEXT("DoomedScript"), TEXT("NeverExisted")});
		EXPECT_EQ(FAngelscriptClassGenerator::FindClass(TEXT("DoomedScript")), nullptr);
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Script/Angelscript.DoomedScript")), nullptr);
		EXPECT_FALSE(FAngelscriptManager::Get().GetClass(TEXT("UDoomedScript")).IsValid());
		// Get(true) also returns an object already marked as garbage. Until the collection the
		// class may still be in memory, but it must no longer count as valid.
		EXPECT_FALSE(IsValid(Weak.Get(true)));
		bool bIterated = false;
		for (TObjectIterator<UClass> It; It; ++It)
		{
			// Only the address is compared; the retired class is not read.
			bIterated |= *It == Class;
		}
		EXPECT_FALSE(bIterated);
		CollectGarbage();
		// Even the lookup that includes garbage finds nothing now, so the class was really
		// destroyed and not just marked.
		EXPECT_EQ(Weak.Get(true), nullptr);
	}

	TEST_F(ScriptClassTest, TheManagerDescribesMethodsWithTheirScriptDefaults)
	{
		FAngelscriptClassBuilder Builder = Thing(TEXT("DescribedThing"));
		// Default on a method names one of its arguments, unlike Default on the class builder,
		// which names a property. Item gets none.
		Builder.Method(TEXT("Give"), [](UTestThing* Self, FName Item, int32 Count, ETestColor Color) {}, TEXT("Item"), TEXT("Count"), TEXT("Color"))
			.Default(TEXT("Count"), TEXT("5"))
			.Default(TEXT("Color"), TEXT("ETestColor::Blue"));
		// A script-only function is described by the manager but gets no UFunction, so reflection
		// can't find it.
		Builder.Function(TEXT("Hidden")).ScriptOnly().Param<float>(TEXT("Amount")).Default(TEXT("Amount"), TEXT("0.5f"));
		Builder.Register();

		const TSharedPtr<FAngelscriptClassDesc> Desc = FAngelscriptManager::Get().GetClass(TEXT("UDescribedThing"));
		ASSERT_TRUE(Desc.IsValid());
		EXPECT_EQ(Desc->ClassName, FString(TEXT("UDescribedThing")));
		// Asserted, as the indices below rely on it. The descriptions come in the order in which
		// the methods were added.
		ASSERT_EQ(Desc->Methods.Num(), 2);
		const FAngelscriptMethodDesc& Give = *Desc->Methods[0];
		EXPECT_EQ(Give.MethodName, FString(TEXT("Give")));
		EXPECT_TRUE(Give.bIsUFunction);
		EXPECT_EQ(Give.Function.Get(), FAngelscriptClassGenerator::FindClass(TEXT("DescribedThing"))->FindFunctionByName(TEXT("Give")));
		ASSERT_EQ(Give.Arguments.Num(), 3);
		EXPECT_EQ(Give.Arguments[0].ArgumentName, FString(TEXT("Item")));
		EXPECT_TRUE(Give.Arguments[0].DefaultValue.IsEmpty());
		FString Converted;
		// The description keeps the default as script text. Turning it into engine text is a
		// separate step, which for Color makes "Blue" out of "ETestColor::Blue".
		EXPECT_EQ(Give.Arguments[1].DefaultValue, FString(TEXT("5")));
		EXPECT_TRUE(Give.Arguments[1].Type.DefaultValue_AngelscriptToUnreal(Give.Arguments[1].DefaultValue, Converted));
		EXPECT_EQ(Converted, FString(TEXT("5")));
		EXPECT_TRUE(Give.Arguments[2].Type.DefaultValue_AngelscriptToUnreal(Give.Arguments[2].DefaultValue, Converted));
		EXPECT_EQ(Converted, FString(TEXT("Blue")));

		const FAngelscriptMethodDesc& Hidden = *Desc->Methods[1];
		EXPECT_FALSE(Hidden.bIsUFunction);
		EXPECT_EQ(FAngelscriptClassGenerator::FindClass(TEXT("DescribedThing"))->FindFunctionByName(TEXT("Hidden")), nullptr);
		ASSERT_EQ(Hidden.Arguments.Num(), 1);
		EXPECT_TRUE(Hidden.Arguments[0].Type.DefaultValue_AngelscriptToUnreal(Hidden.Arguments[0].DefaultValue, Converted));
		EXPECT_EQ(Converted, FString(TEXT("0.5")));
		// The manager knows script classes only, so the native super has no description.
		EXPECT_FALSE(FAngelscriptManager::Get().GetClass(TEXT("UTestThing")).IsValid());
	}

	TEST_F(ScriptClassTest, ScriptDefaultsConvertToTheEngineTextByType)
	{
		// The enum is set whatever the kind, though only the Enum cases name entries of it.
		auto Usage = [](FAngelscriptTypeUsage::EKind Kind)
		{
			FAngelscriptTypeUsage Result;
			Result.Kind = Kind;
			Result.Enum = StaticEnum<ETestColor>();
			return Result;
		};
		using EKind = FAngelscriptTypeUsage::EKind;
		struct FCase
		{
			EKind Kind;
			const TCHAR* Script;
			const TCHAR* Engine; // null when the conversion fails
		};
		// The rules by kind: bools are case-sensitive, a plus sign and a float's f are dropped,
		// and a whole float gains ".0". Strings need quotes and lose their escapes, names may be
		// quoted with or without the n, and enum entries may be scoped or bare but must exist. For
		// objects, nullptr becomes "None".
		const FCase Cases[] = {
			{EKind::Bool, TEXT("true"), TEXT("true")},
			{EKind::Bool, TEXT("false"), TEXT("false")},
			{EKind::Bool, TEXT("True"), nullptr},
			{EKind::Integer, TEXT("-42"), TEXT("-42")},
			{EKind::Integer, TEXT("+7"), TEXT("7")},
			{EKind::Integer, TEXT("1.5"), nullptr},
			{EKind::Float, TEXT("1.5f"), TEXT("1.5")},
			{EKind::Float, TEXT("2"), TEXT("2.0")},
			{EKind::Float, TEXT("-0.25"), TEXT("-0.25")},
			{EKind::Float, TEXT("x"), nullptr},
			{EKind::String, TEXT("\"a \\\"b\\\" c\""), TEXT("a \"b\" c")},
			{EKind::String, TEXT("unquoted"), nullptr},
			{EKind::Name, TEXT("n\"Named\""), TEXT("Named")},
			{EKind::Name, TEXT("\"Plain\""), TEXT("Plain")},
			{EKind::Enum, TEXT("ETestColor::Green"), TEXT("Green")},
			{EKind::Enum, TEXT("Red"), TEXT("Red")},
			{EKind::Enum, TEXT("ETestColor::Purple"), nullptr},
			{EKind::Object, TEXT("nullptr"), TEXT("None")},
			{EKind::Object, TEXT("Something"), nullptr},
			{EKind::Other, TEXT("FVector(1, 2, 3)"), nullptr},
		};
		for (const FCase& Case : Cases)
		{
			// Preset so that a failed conversion can be seen to leave the caller's text alone.
			FString Converted = TEXT("untouched");
			const bool bConverted = Usage(Case.Kind).DefaultValue_AngelscriptToUnreal(Case.Script, Converted);
			EXPECT_EQ(bConverted, Case.Engine != nullptr) << FString(Case.Script).ToUtf8();
			EXPECT_EQ(Converted, FString(Case.Engine ? Case.Engine : TEXT("untouched"))) << FString(Case.Script).ToUtf8();
		}
	}

	TEST_F(ScriptClassTest, TheWorldContextScopeRestoresThePreviousContext)
	{
		UTestTarget* Outer = NewObject<UTestTarget>();
		UTestTarget* Inner = NewObject<UTestTarget>();
		EXPECT_EQ(FAngelscriptManager::CurrentWorldContext, nullptr);
		{
			FAngelscriptGameThreadScopeWorldContext OuterScope(Outer);
			EXPECT_EQ(FAngelscriptManager::CurrentWorldContext, Outer);
			{
				FAngelscriptGameThreadScopeWorldContext InnerScope(Inner);
				EXPECT_EQ(FAngelscriptManager::CurrentWorldContext, Inner);
			}
			// The inner scope has to put back what it found. Clearing the context would leave the
			// rest of the outer scope without one.
			EXPECT_EQ(FAngelscriptManager::CurrentWorldContext, Outer);
		}
		EXPECT_EQ(FAngelscriptManager::CurrentWorldContext, nullptr);
	}

	TEST_F(ScriptClassTest, TheSettingsDefaultObjectHoldsTheScriptDefines)
	{
		// The default object is shared by the whole process, so the define added here is removed
		// again below.
		UAngelscriptSettings* Settings = GetMutableDefault<UAngelscriptSettings>();
		EXPECT_EQ(Settings->GetPathName(), FString(TEXT("/Script/AngelscriptCode.Default__AngelscriptSettings")));
		Settings->PreprocessorDefines.AddUnique(TEXT("QEL_TEST_DEFINE"));
		// The const and the mutable getter return the same object, so the change is visible at
		// once without saving.
		EXPECT_TRUE(GetDefault<UAngelscriptSettings>()->PreprocessorDefines.Contains(TEXT("QEL_TEST_DEFINE")));
		Settings->PreprocessorDefines.Remove(TEXT("QEL_TEST_DEFINE"));
		EXPECT_FALSE(GetDefault<UAngelscriptSettings>()->PreprocessorDefines.Contains(TEXT("QEL_TEST_DEFINE")));
	}
}
