// The object system's flags, the reflection markers and the declaration macros.
//
// UCLASS, USTRUCT, UENUM, UPROPERTY, UFUNCTION, UPARAM, UMETA and UINTERFACE are empty markers: they keep
// headers reading like engine headers, but nothing reads them. What a type reflects is stated once, in its
// .cpp, by IMPLEMENT_CLASS / IMPLEMENT_STRUCT / IMPLEMENT_ENUM (see UObject/ReflectionRegistration.h).
// A class body starts with GENERATED_BODY(ThisClass, SuperClass) and a struct body with GENERATED_BODY().
// Like the engine's, GENERATED_BODY leaves a class body in private access and a struct body in public.
// Every library compiles with UE_MODULE_NAME (its module name); its native types live in "/Script/<Module>".
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Misc/EnumClassFlags.h"

#define COREUOBJECT_API

#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UPARAM(...)
#define UMETA(...)
#define UINTERFACE(...)
#define UDELEGATE(...)

// The engine forbids pure virtual functions in reflected classes (their default objects must be made);
// a function that every subclass must override is written with PURE_VIRTUAL instead.
#define PURE_VIRTUAL(Func, ...) { ::QelAssert::Fail("pure virtual " #Func " was not overridden", __FILE__, __LINE__, nullptr); __VA_ARGS__ }

// Object flags: public state of an object.
enum EObjectFlags : int32
{
	RF_NoFlags = 0,
	RF_Public = 1 << 0,
	RF_Standalone = 1 << 1,
	RF_MarkAsNative = 1 << 2,
	RF_Transactional = 1 << 3,
	RF_ClassDefaultObject = 1 << 4,
	RF_ArchetypeObject = 1 << 5,
	RF_Transient = 1 << 6,
	RF_MarkAsRootSet = 1 << 7, // given to NewObject: the new object is added to the root set
	RF_NewerVersionExists = 1 << 14,
	RF_BeginDestroyed = 1 << 15,
	RF_FinishDestroyed = 1 << 16,
	RF_DefaultSubObject = 1 << 18,
	RF_DuplicateTransient = 1 << 23,
	RF_MirroredGarbage = 1 << 30, // mirrors EInternalObjectFlags::Garbage
	RF_AllFlags = 0x7fffffff,
};
ENUM_CLASS_FLAGS(EObjectFlags)

// The flags a new object is made with from a class default object, and those a copy never inherits.
constexpr EObjectFlags RF_InternalOnlyFlags = RF_ClassDefaultObject | RF_MarkAsRootSet | RF_BeginDestroyed | RF_FinishDestroyed | RF_MirroredGarbage;

enum class EInternalObjectFlags : int32
{
	None = 0,
	PendingConstruction = 1 << 0, // the constructor has not returned yet
	AsyncLoading = 1 << 1,         // never set: this object system does not load
	Async = 1 << 2,
	Native = 1 << 3,
	Garbage = 1 << 4,              // marked as garbage; destroyed by the next collection
	Unreachable = 1 << 5,          // being destroyed by the running collection
	RootSet = 1 << 6,
};
ENUM_CLASS_FLAGS(EInternalObjectFlags)

enum EClassFlags : uint32
{
	CLASS_None = 0,
	CLASS_Abstract = 1u << 0,
	CLASS_DefaultConfig = 1u << 1,
	CLASS_Config = 1u << 2,
	CLASS_Transient = 1u << 3,
	CLASS_Optional = 1u << 4,
	CLASS_ProjectUserConfig = 1u << 6,
	CLASS_Native = 1u << 7,
	CLASS_NotPlaceable = 1u << 9,
	CLASS_PerObjectConfig = 1u << 10,
	CLASS_EditInlineNew = 1u << 12,
	CLASS_CollapseCategories = 1u << 13,
	CLASS_Interface = 1u << 14,
	CLASS_Const = 1u << 16,
	CLASS_CompiledFromBlueprint = 1u << 18,
	CLASS_MinimalAPI = 1u << 19,
	CLASS_RequiredAPI = 1u << 20,
	CLASS_Hidden = 1u << 24,
	CLASS_Deprecated = 1u << 25,
	CLASS_HideDropDown = 1u << 26,
	CLASS_GlobalUserConfig = 1u << 27,
	CLASS_Intrinsic = 1u << 28,
	CLASS_Constructed = 1u << 29,
	CLASS_ConfigDoNotCheckDefaults = 1u << 30,
	CLASS_NewerVersionExists = 1u << 31, // superseded, e.g. by a script reload
};
ENUM_CLASS_FLAGS(EClassFlags)

enum EFunctionFlags : uint32
{
	FUNC_None = 0,
	FUNC_Final = 1u << 0,
	FUNC_RequiredAPI = 1u << 1,
	FUNC_BlueprintAuthorityOnly = 1u << 2,
	FUNC_BlueprintCosmetic = 1u << 3,
	FUNC_Net = 1u << 6,
	FUNC_NetReliable = 1u << 7,
	FUNC_NetRequest = 1u << 8,
	FUNC_Exec = 1u << 9,
	FUNC_Native = 1u << 10,
	FUNC_Event = 1u << 11,
	FUNC_NetResponse = 1u << 12,
	FUNC_Static = 1u << 13,
	FUNC_NetMulticast = 1u << 14,
	FUNC_MulticastDelegate = 1u << 16,
	FUNC_Public = 1u << 17,
	FUNC_Private = 1u << 18,
	FUNC_Protected = 1u << 19,
	FUNC_Delegate = 1u << 20,
	FUNC_NetServer = 1u << 21,
	FUNC_HasOutParms = 1u << 22,
	FUNC_HasDefaults = 1u << 23,
	FUNC_NetClient = 1u << 24,
	FUNC_BlueprintCallable = 1u << 26,
	FUNC_BlueprintEvent = 1u << 27,
	FUNC_BlueprintPure = 1u << 28,
	FUNC_EditorOnly = 1u << 29,
	FUNC_Const = 1u << 30,
	FUNC_NetValidate = 1u << 31,
	FUNC_AllFlags = 0xffffffffu,
};
ENUM_CLASS_FLAGS(EFunctionFlags)

enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 1ull << 0,
	CPF_ConstParm = 1ull << 1,
	CPF_BlueprintVisible = 1ull << 2,
	CPF_ExportObject = 1ull << 3,
	CPF_BlueprintReadOnly = 1ull << 4,
	CPF_Net = 1ull << 5,
	CPF_EditFixedSize = 1ull << 6,
	CPF_Parm = 1ull << 7,
	CPF_OutParm = 1ull << 8,
	CPF_ZeroConstructor = 1ull << 9,
	CPF_ReturnParm = 1ull << 10,
	CPF_DisableEditOnTemplate = 1ull << 11,
	CPF_NonNullable = 1ull << 12,
	CPF_Transient = 1ull << 13,
	CPF_Config = 1ull << 14,
	CPF_RequiredParm = 1ull << 15,
	CPF_DisableEditOnInstance = 1ull << 16,
	CPF_EditConst = 1ull << 17,
	CPF_GlobalConfig = 1ull << 18,
	CPF_InstancedReference = 1ull << 19,
	CPF_DuplicateTransient = 1ull << 21,
	CPF_SaveGame = 1ull << 24,
	CPF_NoClear = 1ull << 25,
	CPF_ReferenceParm = 1ull << 27,
	CPF_BlueprintAssignable = 1ull << 28,
	CPF_Deprecated = 1ull << 29,
	CPF_IsPlainOldData = 1ull << 30,
	CPF_RepSkip = 1ull << 31,
	CPF_RepNotify = 1ull << 32,
	CPF_Interp = 1ull << 33,
	CPF_NonTransactional = 1ull << 34,
	CPF_EditorOnly = 1ull << 35,
	CPF_NoDestructor = 1ull << 36,
	CPF_AutoWeak = 1ull << 38,
	CPF_ContainsInstancedReference = 1ull << 39,
	CPF_AssetRegistrySearchable = 1ull << 40,
	CPF_SimpleDisplay = 1ull << 41,
	CPF_AdvancedDisplay = 1ull << 42,
	CPF_Protected = 1ull << 43,
	CPF_BlueprintCallable = 1ull << 44,
	CPF_BlueprintAuthorityOnly = 1ull << 45,
	CPF_TextExportTransient = 1ull << 46,
	CPF_NonPIEDuplicateTransient = 1ull << 47,
	CPF_ExposeOnSpawn = 1ull << 48,
	CPF_PersistentInstance = 1ull << 49,
	CPF_UObjectWrapper = 1ull << 50,
	CPF_HasGetValueTypeHash = 1ull << 51,
	CPF_NativeAccessSpecifierPublic = 1ull << 52,
	CPF_NativeAccessSpecifierProtected = 1ull << 53,
	CPF_NativeAccessSpecifierPrivate = 1ull << 54,
	CPF_SkipSerialization = 1ull << 55,
	CPF_TObjectPtr = 1ull << 56,
	CPF_TObjectPtrWrapper = 1ull << 57,
	CPF_AllFlags = 0xffffffffffffffffull,
};
ENUM_CLASS_FLAGS(EPropertyFlags)

// Text import and export modes.
enum EPropertyPortFlags : uint32
{
	PPF_None = 0,
	PPF_Localized = 1u << 0,
	PPF_Delimited = 1u << 1, // strings and names are quoted; a value ends at ',' or ')' (struct fields, elements)
	PPF_Copy = 1u << 2,
	PPF_Duplicate = 1u << 5,
	PPF_ExternalEditor = 1u << 14,
};
ENUM_CLASS_FLAGS(EPropertyPortFlags)

namespace EIncludeSuperFlag
{
	enum Type { ExcludeSuper, IncludeSuper };
}

class UClass;
class UObject;
class UScriptStruct;
class UEnum;

namespace QelReflection
{
	template <typename T> class TClassBuilder;
}

#define QEL_REFLECTION_CONCAT_INNER(A, B) A##B
#define QEL_REFLECTION_CONCAT(A, B) QEL_REFLECTION_CONCAT_INNER(A, B)

#define QEL_GENERATED_CLASS_BODY(TClass, TSuperClass) \
public: \
	using ThisClass = TClass; \
	using Super = TSuperClass; \
	static ::UClass* StaticClass(); \
	static void StaticRegisterReflection(::QelReflection::TClassBuilder<TClass>& Class); \
private:

#define QEL_GENERATED_STRUCT_BODY() \
public: \
	static ::UScriptStruct* StaticStruct();

#define QEL_GENERATED_BODY_NEEDS_BOTH_CLASSES(...) static_assert(false, "GENERATED_BODY takes (ThisClass, SuperClass) in a class and nothing in a struct");

#define QEL_GENERATED_BODY_PICK(A0, A1, A2, Macro, ...) Macro
#define GENERATED_BODY(...) \
	QEL_GENERATED_BODY_PICK(_0 __VA_OPT__(,) __VA_ARGS__, QEL_GENERATED_CLASS_BODY, QEL_GENERATED_BODY_NEEDS_BOTH_CLASSES, QEL_GENERATED_STRUCT_BODY)(__VA_ARGS__)
#define GENERATED_USTRUCT_BODY() QEL_GENERATED_STRUCT_BODY()
