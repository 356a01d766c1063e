// FAngelscriptManager: what the script layer knows about its classes (descriptions of their methods and
// of each method's arguments with their script default texts), and the script world context.
#pragma once

#include "ClassGenerator/AngelscriptClassGenerator.h"

// The type of a script argument, enough to turn its script default into the engine's text form.
struct ANGELSCRIPTCODE_API FAngelscriptTypeUsage
{
	enum class EKind : uint8 { None, Bool, Integer, Float, String, Name, Text, Enum, Object, Other };

	EKind Kind = EKind::None;
	UEnum* Enum = nullptr;
	FString CppType;

	static FAngelscriptTypeUsage FromProperty(const FProperty* Property);
	bool IsValid() const { return Kind != EKind::None; }
	// "1.5f" → "1.5", "\"a b\"" → "a b", "n\"Name\"" → "Name", "EColor::Red" → "Red", "true" → "true",
	// "nullptr" → "None". False when the text is not a valid default of this type.
	bool DefaultValue_AngelscriptToUnreal(const FString& AngelscriptDefault, FString& OutUnrealDefault) const;
};

struct FAngelscriptArgumentDesc
{
	FString ArgumentName;
	FAngelscriptTypeUsage Type;
	// Script syntax; empty without a default.
	FString DefaultValue;
};

struct FAngelscriptMethodDesc
{
	FString MethodName;
	// The method is bound to a reflected function (Function); lookups by function take only these.
	bool bIsUFunction = true;
	TWeakObjectPtr<UFunction> Function;
	TArray<FAngelscriptArgumentDesc> Arguments;
};

struct FAngelscriptClassDesc
{
	// The prefix letter and the class name ("USlidingDoor").
	FString ClassName;
	TWeakObjectPtr<UASClass> Class;
	TArray<TSharedRef<FAngelscriptMethodDesc>> Methods;
};

class ANGELSCRIPTCODE_API FAngelscriptManager
{
public:
	static FAngelscriptManager& Get();

	// By prefix letter and name ("UGodCheat"), ignoring case; null for no current script class.
	TSharedPtr<FAngelscriptClassDesc> GetClass(const FString& ClassName) const;

	// The world context script code runs with; set for a call with FAngelscriptGameThreadScopeWorldContext.
	static UObject* CurrentWorldContext;

	void SetClassDesc(const FString& ClassName, TSharedPtr<FAngelscriptClassDesc> Desc);

private:
	TMap<FString, TSharedPtr<FAngelscriptClassDesc>> Classes;
};

// Makes an object the script world context until the scope ends, then restores the previous one.
class ANGELSCRIPTCODE_API FAngelscriptGameThreadScopeWorldContext
{
public:
	explicit FAngelscriptGameThreadScopeWorldContext(const UObject* WorldContext)
		: Previous(FAngelscriptManager::CurrentWorldContext)
	{
		FAngelscriptManager::CurrentWorldContext = const_cast<UObject*>(WorldContext);
	}
	~FAngelscriptGameThreadScopeWorldContext() { FAngelscriptManager::CurrentWorldContext = Previous; }
	FAngelscriptGameThreadScopeWorldContext(const FAngelscriptGameThreadScopeWorldContext&) = delete;
	FAngelscriptGameThreadScopeWorldContext& operator=(const FAngelscriptGameThreadScopeWorldContext&) = delete;

private:
	UObject* Previous;
};
