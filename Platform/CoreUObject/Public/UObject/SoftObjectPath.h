// FSoftObjectPath: the full path of an object ("/Game/Maps/Arena.Arena", "/Script/Engine.Actor",
// "/Game/Maps/Arena.Arena:PersistentLevel"), kept as text. ResolveObject finds the object only when it is
// already in memory; nothing here loads. Paths compare ignoring case.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class FOutputDevice;
class UObject;

USTRUCT()
struct COREUOBJECT_API FSoftObjectPath
{
	GENERATED_BODY()

	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	FSoftObjectPath(const UObject* Object);

	void SetPath(const FString& Path);
	void Reset() { PathString.Empty(); }

	// The whole path.
	FString ToString() const { return PathString; }
	// The path without a sub-object part ("/Game/Maps/Arena.Arena").
	FString GetAssetPathString() const;
	// "/Game/Maps/Arena"; empty when the path names no package.
	FString GetLongPackageName() const;
	// "Arena"; empty when the path names only a package or nothing.
	FString GetAssetName() const;
	// "PersistentLevel" for "/Game/Maps/Arena.Arena:PersistentLevel"; empty otherwise.
	FString GetSubPathString() const;

	bool IsValid() const { return !PathString.IsEmpty(); }
	bool IsNull() const { return PathString.IsEmpty(); }
	bool IsAsset() const { return IsValid() && GetSubPathString().IsEmpty(); }

	UObject* ResolveObject() const;

	bool operator==(const FSoftObjectPath& Other) const { return PathString == Other.PathString; }
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }

	// Text form: the path, quoted when delimited; "None" or empty for no path.
	bool ExportTextItem(FString& ValueStr, const FSoftObjectPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

private:
	FString PathString;
};

inline uint32 GetTypeHash(const FSoftObjectPath& Path)
{
	return GetTypeHash(Path.ToString());
}
