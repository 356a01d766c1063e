/*
 * Checks what the reflection data of registered classes says about their functions and properties:
 * type texts, property kinds, flags, order, lookup and metadata. UTypeTextCarrier only supplies
 * signatures, so its bodies are empty; IMPLEMENT_CLASS at the end of the file registers them with
 * the parameter names that the tests then use as lookup keys. The other tests read UTestThing and
 * UTestDerived from the shared test types. Lists are compared whole and in order, so adding or
 * moving a function or parameter there means updating the expected lists here.
 */
#include "CoreUObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	// A class whose functions cover every parameter type whose C++ text callers compare.
	UCLASS()
	class UTypeTextCarrier : public UObject
	{
		GENERATED_BODY(UTypeTextCarrier, UObject)

	public:
		// The order of the parameters is the order in which the test expects their type texts. The
		// names are registered separately, as strings, in IMPLEMENT_CLASS, so a changed signature
		// has to be changed in both places.
		void Scalars(bool A, int8 B, uint8 C, int16 D, uint16 E, int32 F, uint32 G, int64 H, uint64 I, float J, double K) {}
		void Texts(FString A, FName B, FText C) {}
		// A raw pointer and a TObjectPtr to the same class stand side by side because both become
		// an FObjectProperty and differ only in their type text.
		void Objects(UTestTarget* A, TObjectPtr<UTestTarget> B, UClass* C, TSubclassOf<UTestTarget> D, TWeakObjectPtr<UTestTarget> E, TSoftObjectPtr<UTestTarget> F, TSoftClassPtr<UTestTarget> G) {}
		// The nested types check that a container's text is built from the text of what it holds,
		// as in TArray<TObjectPtr<UTestTarget>>.
		void Composites(ETestColor A, FTestPair B, TArray<FString> C, TOptional<int32> D, TMap<FName, int32> E, TSet<FString> F, TArray<TObjectPtr<UTestTarget>> G) {}
	};

	// Stops at the first property without CPF_Parm, so it relies on parameters coming before
	// anything else the function may own. A return value is flagged as a parameter too and would
	// be listed last.
	TArray<FString> ParameterTypes(const UFunction* Function)
	{
		TArray<FString> Types;
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			Types.Add(It->GetCPPType());
		}
		return Types;
	}

	// Has no flag filter, unlike ParameterTypes, so everything the iterator yields is listed,
	// ReturnValue included.
	TArray<FString> ParameterNames(const UFunction* Function)
	{
		TArray<FString> Names;
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			Names.Add(It->GetName());
		}
		return Names;
	}

	TEST(FunctionReflection, ParameterTypeTextsAreTheCppSpellings)
	{
		const UClass* Class = UTypeTextCarrier::StaticClass();
		EXPECT_EQ(ParameterTypes(Class->FindFunctionByName(TEXT("Scalars"))),
			TArray<FString>({TEXT("bool"), TEXT("int8"), TEXT("uint8"), TEXT("int16"), TEXT("uint16"), TEXT("int32"), TEXT("uint32"), TEXT("int64"), TEXT("uint64"), TEXT("float"), TEXT("double")}));
		EXPECT_EQ(ParameterTypes(Class->FindFunctionByName(TEXT("Texts"))), TArray<FString>({TEXT("FString"), TEXT("FName"), TEXT("FText")}));
		// UClass* and TSubclassOf are both class properties, so the kind alone can't tell which
		// spelling was declared; the text has to.
		EXPECT_EQ(ParameterTypes(Class->FindFunctionByName(TEXT("Objects"))),
			TArray<FString>({TEXT("UTestTarget*"), TEXT("TObjectPtr<UTestTarget>"), TEXT("UClass*"), TEXT("TSubclassOf<UTestTarget>"),
				TEXT("TWeakObjectPtr<UTestTarget>"), TEXT("TSoftObjectPtr<UTestTarget>"), TEXT("TSoftClassPtr<UTestTarget>")}));
		EXPECT_EQ(ParameterTypes(Class->FindFunctionByName(TEXT("Composites"))),
			TArray<FString>({TEXT("ETestColor"), TEXT("FTestPair"), TEXT("TArray<FString>"), TEXT("TOptional<int32>"), TEXT("TMap<FName, int32>"),
				TEXT("TSet<FString>"), TEXT("TArray<TObjectPtr<UTestTarget>>")}));

		FString Extended;
		// Given a string to fill, GetCPPType splits its answer: it returns the bare template name
		// and puts the arguments into the string, so TArray<FString> comes out as TArray and
		// <FString>. Without the string, as in ParameterTypes, the text comes back in one piece.
		const FProperty* Array = FindFProperty<FProperty>(Class->FindFunctionByName(TEXT("Composites")), TEXT("C"));
		EXPECT_EQ(Array->GetCPPType(&Extended), FString(TEXT("TArray")));
		EXPECT_EQ(Extended, FString(TEXT("<FString>")));
	}

	TEST(FunctionReflection, PropertyKindsCarryTheirTypes)
	{
		const UFunction* Objects = UTypeTextCarrier::StaticClass()->FindFunctionByName(TEXT("Objects"));
		const UFunction* Composites = UTypeTextCarrier::StaticClass()->FindFunctionByName(TEXT("Composites"));
		const UFunction* Scalars = UTypeTextCarrier::StaticClass()->FindFunctionByName(TEXT("Scalars"));

		// CastField gives null for a property of another kind, so each of these lines checks the
		// kind and the class it carries together.
		EXPECT_EQ(CastField<FObjectProperty>(Objects->FindPropertyByName(TEXT("A")))->PropertyClass, UTestTarget::StaticClass());
		EXPECT_EQ(CastField<FObjectProperty>(Objects->FindPropertyByName(TEXT("B")))->PropertyClass, UTestTarget::StaticClass());
		// A plain UClass* names no narrower class, so its MetaClass is UObject, while TSubclassOf
		// narrows it to its argument.
		EXPECT_EQ(CastField<FClassProperty>(Objects->FindPropertyByName(TEXT("C")))->MetaClass, UObject::StaticClass());
		EXPECT_EQ(CastField<FClassProperty>(Objects->FindPropertyByName(TEXT("D")))->MetaClass, UTestTarget::StaticClass());
		EXPECT_NE(CastField<FWeakObjectProperty>(Objects->FindPropertyByName(TEXT("E"))), nullptr);
		EXPECT_EQ(CastField<FSoftClassProperty>(Objects->FindPropertyByName(TEXT("G")))->MetaClass, UTestTarget::StaticClass());
		// A soft object property must not pass for a soft class property, or callers would look
		// for a MetaClass on it.
		EXPECT_EQ(CastField<FSoftClassProperty>(Objects->FindPropertyByName(TEXT("F"))), nullptr);

		EXPECT_EQ(CastField<FEnumProperty>(Composites->FindPropertyByName(TEXT("A")))->GetEnum(), StaticEnum<ETestColor>());
		EXPECT_EQ(CastField<FStructProperty>(Composites->FindPropertyByName(TEXT("B")))->Struct, FTestPair::StaticStruct());
		// The element type is a property of its own, reached through Inner, so the kind check goes
		// one level down.
		EXPECT_NE(CastField<FStrProperty>(CastField<FArrayProperty>(Composites->FindPropertyByName(TEXT("C")))->Inner), nullptr);
		EXPECT_NE(CastField<FIntProperty>(CastField<FOptionalProperty>(Composites->FindPropertyByName(TEXT("D")))->GetValueProperty()), nullptr);

		const FNumericProperty* Int = CastField<FNumericProperty>(Scalars->FindPropertyByName(TEXT("F")));
		const FNumericProperty* Float = CastField<FNumericProperty>(Scalars->FindPropertyByName(TEXT("J")));
		const FByteProperty* Byte = CastField<FByteProperty>(Scalars->FindPropertyByName(TEXT("C")));
		EXPECT_TRUE(Int->IsInteger() && !Int->IsFloatingPoint());
		EXPECT_TRUE(Float->IsFloatingPoint() && !Float->IsInteger());
		// A plain uint8 is a byte property with no enumeration attached. Code that finds Enum set
		// would treat the number as an enumerator.
		EXPECT_EQ(Byte->Enum, nullptr);
		EXPECT_NE(CastField<FBoolProperty>(Scalars->FindPropertyByName(TEXT("A"))), nullptr);
		// A bool is not numeric, so code that branches on FNumericProperty has to handle bools
		// separately.
		EXPECT_EQ(CastField<FNumericProperty>(Scalars->FindPropertyByName(TEXT("A"))), nullptr);
		EXPECT_EQ(Int->GetOwnerStruct(), Scalars);
		// The inner property is not a parameter itself, yet it reports the function that holds the
		// array as its owner struct.
		EXPECT_EQ(CastField<FArrayProperty>(Composites->FindPropertyByName(TEXT("C")))->Inner->GetOwnerStruct(), Composites);
	}

	TEST(FunctionReflection, ParameterFlagsFollowHowEachParameterIsPassed)
	{
		struct FCase
		{
			const TCHAR* Function;
			const TCHAR* Parameter;
			EPropertyFlags Expected;
		};
		// Limits the comparison to these five flags. Within them the test asks for equality, so an
		// unexpected flag fails just as a missing one does, while other flags on the parameter
		// don't matter.
		const EPropertyFlags Relevant = CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_ReferenceParm | CPF_ConstParm;
		// Message carries CPF_OutParm together with CPF_ConstParm, so CPF_OutParm alone doesn't
		// mean that the function writes to the parameter. Left is an out parameter without
		// CPF_ReferenceParm, and the return value counts as an out parameter as well.
		const FCase Cases[] = {
			{TEXT("Fly"), TEXT("Speed"), CPF_Parm},
			{TEXT("Fly"), TEXT("Message"), CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ConstParm},
			{TEXT("Split"), TEXT("Left"), CPF_Parm | CPF_OutParm},
			{TEXT("Add"), TEXT("ReturnValue"), CPF_Parm | CPF_OutParm | CPF_ReturnParm},
			{TEXT("Grant"), TEXT("Receiver"), CPF_Parm | CPF_ConstParm},
			{TEXT("Aim"), TEXT("Target"), CPF_Parm},
		};
		for (const FCase& Case : Cases)
		{
			const UFunction* Function = UTestThing::StaticClass()->FindFunctionByName(Case.Function);
			const FProperty* Parameter = Function->FindPropertyByName(Case.Parameter);
			// An assertion rather than an expectation, because the next line reads through the
			// pointer.
			ASSERT_NE(Parameter, nullptr) << FString(Case.Parameter).ToUtf8();
			EXPECT_EQ(Parameter->PropertyFlags & Relevant, Case.Expected) << FString(Case.Function).ToUtf8() << "." << FString(Case.Parameter).ToUtf8();
		}
	}

	TEST(FunctionReflection, FunctionFlagsComeFromTheDeclarationAndTheMemberPointer)
	{
		struct FCase
		{
			const TCHAR* Function;
			// Every flag in Present must be set and every flag in Absent must be clear; a flag in
			// neither is left open.
			EFunctionFlags Present;
			EFunctionFlags Absent;
		};
		// Add lacks FUNC_HasOutParms although its return value carries CPF_OutParm, so a return
		// value alone does not set the function flag. Grant is limited to the authority without
		// being a server call.
		const FCase Cases[] = {
			{TEXT("Fly"), FUNC_Exec | FUNC_Native | FUNC_Public | FUNC_HasOutParms, FUNC_Const | FUNC_Static},
			{TEXT("Add"), FUNC_Const | FUNC_Native, FUNC_Exec | FUNC_Static | FUNC_HasOutParms},
			{TEXT("Twice"), FUNC_Static | FUNC_Native, FUNC_Const | FUNC_Exec},
			{TEXT("Split"), FUNC_HasOutParms, FUNC_Exec},
			{TEXT("Grant"), FUNC_Exec | FUNC_BlueprintAuthorityOnly, FUNC_NetServer},
			{TEXT("Describe"), FUNC_Event | FUNC_BlueprintEvent | FUNC_Const | FUNC_Native | FUNC_BlueprintCallable, FUNC_Exec},
		};
		for (const FCase& Case : Cases)
		{
			const UFunction* Function = UTestThing::StaticClass()->FindFunctionByName(Case.Function);
			ASSERT_NE(Function, nullptr);
			EXPECT_TRUE(Function->HasAllFunctionFlags(Case.Present)) << FString(Case.Function).ToUtf8();
			// Asks for any of the flags, not all: a negated HasAllFunctionFlags would pass as soon
			// as one unwanted flag was missing.
			EXPECT_FALSE(Function->HasAnyFunctionFlags(Case.Absent)) << FString(Case.Function).ToUtf8();
		}
	}

	TEST(FunctionReflection, LookupIgnoresCaseIncludesSupersAndDerivedFunctionsHideBaseOnes)
	{
		const UClass* Derived = UTestDerived::StaticClass();
		// The odd case still finds the function, and GetName gives the registered spelling, not
		// the one searched for.
		UFunction* Fly = Derived->FindFunctionByName(TEXT("fLY"));
		ASSERT_NE(Fly, nullptr);
		EXPECT_EQ(Fly->GetName(), FString(TEXT("Fly")));
		// A function found through a derived class still belongs to the class that declares it.
		EXPECT_EQ(Fly->GetOwnerClass(), UTestThing::StaticClass());
		EXPECT_EQ(Derived->FindFunctionByName(TEXT("Fly"), EIncludeSuperFlag::ExcludeSuper), nullptr);
		// Both classes declare Add. The lookup gives the derived one, which leads to the base one
		// through GetSuperFunction.
		EXPECT_EQ(Derived->FindFunctionByName(TEXT("Add"))->GetOwnerClass(), Derived);
		EXPECT_EQ(Derived->FindFunctionByName(TEXT("Add"))->GetSuperFunction(), UTestThing::StaticClass()->FindFunctionByName(TEXT("Add")));
		EXPECT_EQ(Derived->FindFunctionByName(TEXT("Nothing")), nullptr);

		UTestDerived* Object = NewObject<UTestDerived>();
		EXPECT_EQ(Object->FindFunction(TEXT("land")), Derived->FindFunctionByName(TEXT("Land")));
		// Nothing references Object, so this destroys it instead of leaving it for a later test.
		CollectGarbage();
	}

	TEST(FunctionReflection, IterationListsOwnFunctionsFirstThenEachSupersInDeclarationOrder)
	{
		TArray<FString> Names;
		for (TFieldIterator<UFunction> It(UTestDerived::StaticClass()); It; ++It)
		{
			Names.Add(It->GetName());
		}
		// Add appears twice: iteration lists the base function even when a derived one hides it
		// from FindFunctionByName. A caller that wants one entry per name has to skip the repeats.
		EXPECT_EQ(Names, TArray<FString>({TEXT("Land"), TEXT("Add"), TEXT("Fly"), TEXT("Add"), TEXT("Split"), TEXT("Twice"), TEXT("Say"), TEXT("Aim"), TEXT("Paint"),
			TEXT("Hush"), TEXT("Scale"), TEXT("Grant"), TEXT("Describe")}));

		TArray<FString> Own;
		for (TFieldIterator<UFunction> It(UTestDerived::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
		{
			Own.Add(It->GetName());
		}
		EXPECT_EQ(Own, TArray<FString>({TEXT("Land"), TEXT("Add")}));
	}

	TEST(FunctionReflection, ParametersComeInDeclarationOrderWithTheReturnValueLast)
	{
		const UFunction* Add = UTestThing::StaticClass()->FindFunctionByName(TEXT("Add"));
		EXPECT_EQ(ParameterNames(Add), TArray<FString>({TEXT("A"), TEXT("B"), TEXT("ReturnValue")}));
		// The return value is counted: two arguments and one result.
		EXPECT_EQ(Add->NumParms, 3);
		EXPECT_EQ(Add->GetReturnProperty(), Add->FindPropertyByName(TEXT("ReturnValue")));
		EXPECT_EQ(Add->ReturnValueOffset, Add->GetReturnProperty()->GetOffset_ForUFunction());
		// Three int32 values of 4 bytes each, with no padding between or after them.
		EXPECT_EQ(Add->ParmsSize, 12);

		const UFunction* Fly = UTestThing::StaticClass()->FindFunctionByName(TEXT("Fly"));
		EXPECT_EQ(ParameterNames(Fly), TArray<FString>({TEXT("Speed"), TEXT("Message")}));
		// Zero can't mean "no return value", since it is a valid offset, so MAX_uint16 marks that
		// case.
		EXPECT_EQ(Fly->ReturnValueOffset, MAX_uint16);
		EXPECT_EQ(Fly->GetReturnProperty(), nullptr);
		EXPECT_EQ(UTestThing::StaticClass()->FindFunctionByName(TEXT("Hush"))->NumParms, 0);
	}

	TEST(FunctionReflection, MetadataIsReadByCaseInsensitiveKeys)
	{
		UFunction* Fly = UTestThing::StaticClass()->FindFunctionByName(TEXT("Fly"));
		EXPECT_EQ(Fly->GetMetaData(TEXT("tooltip")), FString(TEXT("Flies.")));
		EXPECT_TRUE(Fly->HasMetaData(TEXT("ToolTip")));
		// FindMetaData gives null for a missing key, while GetMetaData gives an empty string, so
		// FindMetaData is the one to use where a missing key matters. This check has to come
		// before the key is set below.
		EXPECT_EQ(Fly->FindMetaData(TEXT("CPP_Default_Speed")), nullptr);
		EXPECT_EQ(Fly->GetMetaData(TEXT("Missing")), FString());
		// A parameter's default is kept as text on the function, under CPP_Default_ and the
		// parameter's name.
		EXPECT_EQ(UTestThing::StaticClass()->FindFunctionByName(TEXT("Scale"))->GetMetaData(TEXT("CPP_Default_Factor")), FString(TEXT("2")));

		// The metadata sits on the one UFunction that everything in the process shares, so the
		// change is visible elsewhere until RemoveMetaData takes it back. Left in place, it would
		// break the null check above when the test is repeated.
		Fly->SetMetaData(TEXT("CPP_Default_Speed"), TEXT("7"));
		ASSERT_NE(Fly->FindMetaData(TEXT("cpp_default_speed")), nullptr);
		EXPECT_EQ(*Fly->FindMetaData(TEXT("cpp_default_speed")), FString(TEXT("7")));
		Fly->RemoveMetaData(TEXT("CPP_Default_Speed"));

		const FProperty* Count = FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("count"));
		EXPECT_EQ(Count->GetMetaData(TEXT("clampmin")), FString(TEXT("0")));
		EXPECT_TRUE(Count->HasAnyPropertyFlags(CPF_Edit));
		// The mask drops the other flags of Volume, which this test says nothing about.
		EXPECT_EQ(FindFProperty<FProperty>(UTestSettings::StaticClass(), TEXT("Volume"))->PropertyFlags & CPF_Config, CPF_Config);
	}

	TEST(FunctionReflection, ClassPropertiesAreFoundByNameIncludingSupers)
	{
		// Count is declared by UTestThing, so finding it here needs the search through supers. The
		// template argument filters by kind, which is why the next line gets null for the same
		// name.
		EXPECT_NE(FindFProperty<FIntProperty>(UTestDerived::StaticClass(), TEXT("COUNT")), nullptr);
		EXPECT_EQ(FindFProperty<FStrProperty>(UTestDerived::StaticClass(), TEXT("Count")), nullptr);
		EXPECT_NE(FindFProperty<FArrayProperty>(UTestThing::StaticClass(), TEXT("Items")), nullptr);
		// UTestThing has a member called Hidden that is not registered, so reflection doesn't know
		// it. The object lifetime tests depend on that.
		EXPECT_EQ(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("Hidden")), nullptr);
		EXPECT_EQ(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("Count"))->GetOwnerClass(), UTestThing::StaticClass());
	}
}

// Names are given by position, so they must follow the order of the parameters in each signature.
// A swapped pair would give the tests the wrong property for a name.
IMPLEMENT_CLASS(UTypeTextCarrier)
{
	Class.Function(TEXT("Scalars"), &ThisClass::Scalars, TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E"), TEXT("F"), TEXT("G"), TEXT("H"), TEXT("I"), TEXT("J"), TEXT("K"));
	Class.Function(TEXT("Texts"), &ThisClass::Texts, TEXT("A"), TEXT("B"), TEXT("C"));
	Class.Function(TEXT("Objects"), &ThisClass::Objects, TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E"), TEXT("F"), TEXT("G"));
	Class.Function(TEXT("Composites"), &ThisClass::Composites, TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E"), TEXT("F"), TEXT("G"));
}
