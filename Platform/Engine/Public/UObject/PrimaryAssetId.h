// FPrimaryAssetType and FPrimaryAssetId: the names by which the asset manager lists assets
// ("Map", "Map:Arena"). Both compare ignoring case, as names do.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

USTRUCT()
struct FPrimaryAssetType
{
	GENERATED_BODY()

	FPrimaryAssetType() = default;
	// Converts implicitly, as the literal overload does, so a plain name can stand where a type is
	// expected, such as the first argument of FPrimaryAssetId.
	FPrimaryAssetType(FName InName) : Name(InName) {}
	FPrimaryAssetType(const TCHAR* InName) : Name(InName) {}

	FName GetName() const { return Name; }
	bool IsValid() const { return Name != NAME_None; }
	FString ToString() const { return Name.ToString(); }
	operator FName() const { return Name; }
	bool operator==(const FPrimaryAssetType& Other) const { return Name == Other.Name; }

	UPROPERTY()
	FName Name;
};

USTRUCT()
struct FPrimaryAssetId
{
	GENERATED_BODY()

	UPROPERTY()
	FPrimaryAssetType PrimaryAssetType;
	UPROPERTY()
	FName PrimaryAssetName;

	FPrimaryAssetId() = default;
	FPrimaryAssetId(FPrimaryAssetType InAssetType, FName InAssetName) : PrimaryAssetType(InAssetType), PrimaryAssetName(InAssetName) {}

	// Both halves are required: type "Map" with the name None is not valid.
	bool IsValid() const { return PrimaryAssetType.IsValid() && PrimaryAssetName != NAME_None; }
	// "Type:Name"; empty when either part is missing.
	FString ToString() const;
	bool operator==(const FPrimaryAssetId& Other) const { return PrimaryAssetType == Other.PrimaryAssetType && PrimaryAssetName == Other.PrimaryAssetName; }
};

// Hashes the one field that operator== compares, so equal types get equal hashes, which TMap and
// TSet keys need.
inline uint32 GetTypeHash(const FPrimaryAssetType& Type)
{
	return GetTypeHash(Type.GetName());
}

inline uint32 GetTypeHash(const FPrimaryAssetId& Id)
{
	// Takes in both fields that operator== compares; a field added to that comparison can belong
	// here too, but one it ignores must stay out.
	return HashCombine(GetTypeHash(Id.PrimaryAssetType), GetTypeHash(Id.PrimaryAssetName));
}
