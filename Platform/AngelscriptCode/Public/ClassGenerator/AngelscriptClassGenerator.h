// FAngelscriptClassGenerator: makes, replaces and removes script classes. A reload applies all of its
// changes, then broadcasts OnPostReload once with its full/soft flag. A replaced class is flagged
// CLASS_NewerVersionExists and renamed out of the way (its objects keep working); a removed class is
// marked as garbage and renamed likewise; both leave the root set, so a collection frees them once no
// object of them remains. Game thread only.
#pragma once

#include "ClassGenerator/AngelscriptClassBuilder.h"

class ANGELSCRIPTCODE_API FAngelscriptClassGenerator
{
public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnPostReload, bool /*bFullReload*/);
	static FOnPostReload OnPostReload;

	// Adds or replaces the classes (a builder whose super class is replaced in the same reload gets the
	// new version), removes the named ones, then broadcasts OnPostReload(bFullReload).
	static void PerformReload(bool bFullReload, const TArray<FAngelscriptClassBuilder>& Classes, const TArray<FString>& RemovedClassNames = {});

	// Without a reload event: the initial load of scripts, and test and host clean-up.
	static UASClass* AddClass(const FAngelscriptClassBuilder& Builder);
	static bool RemoveClass(const FString& ClassName);
	static void RemoveAllClasses();

	// The current script class of that name, or null.
	static UASClass* FindClass(const FString& ClassName);
	// "/Script/Angelscript".
	static UPackage* GetScriptPackage();
};
