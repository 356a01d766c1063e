// UASClass: the class of every script class. A script class has a native super class (or another script
// class) whose C++ body its objects are built with, lives at "/Script/Angelscript.<Name>", and carries no
// CLASS_Native. A reload that replaces it flags it CLASS_NewerVersionExists and points NewerVersion at the
// replacement; a reload that removes it marks it as garbage. Either way it is no longer found by path, and
// it stays in memory while objects of it exist.
#pragma once

#include "CoreUObject.h"

#define ANGELSCRIPTCODE_API

UCLASS()
class ANGELSCRIPTCODE_API UASClass : public UClass
{
	GENERATED_BODY(UASClass, UClass)

public:
	// The class that replaced this one, when a reload did.
	TWeakObjectPtr<UASClass> NewerVersion;

	// This class, or the newest class that replaced it.
	UASClass* GetMostUpToDateClass();

	// Starts from the super class's defaults, then applies the script's defaults in order.
	void InitializeDefaultObject(UObject* DefaultObject) const override;

	TArray<TFunction<void(UObject*)>> ScriptDefaults;
};
