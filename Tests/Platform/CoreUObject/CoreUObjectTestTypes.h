// Reflected types for the object system's tests, declared the way module code declares its own.
#pragma once

#include "CoreUObject.h"
#include "EngineTypePrinters.h"

UENUM()
enum class ETestColor : uint8
{
	Red,
	Green,
	Blue,
};

UENUM()
enum class ETestSigned : int32
{
	Low = -5,
	High = 100,
	MAX,
};

UCLASS()
class UTestTarget : public UObject
{
	GENERATED_BODY(UTestTarget, UObject)

public:
	UPROPERTY()
	int32 Tag = 0;
};

USTRUCT()
struct FTestPair
{
	GENERATED_BODY()

	UPROPERTY()
	FString Key;
	UPROPERTY()
	int32 Count = 0;
	UPROPERTY()
	TObjectPtr<UObject> Target;
};

USTRUCT()
struct FTestOption
{
	GENERATED_BODY()

	UPROPERTY()
	FString Value;
	UPROPERTY()
	TSoftObjectPtr<UObject> Asset;
	UPROPERTY()
	TOptional<double> Weight;

	bool operator==(const FTestOption& Other) const { return Value.Equals(Other.Value, ESearchCase::CaseSensitive) && Asset == Other.Asset && Weight == Other.Weight; }
};

// Records every BeginDestroy, so that tests see what was destroyed and how often.
struct FTestDestroyLog
{
	static TArray<FString>& Names();
};

UCLASS()
class UTestThing : public UObject
{
	GENERATED_BODY(UTestThing, UObject)

public:
	UPROPERTY()
	int32 Count = 3;
	UPROPERTY()
	FString Label = TEXT("thing");
	UPROPERTY()
	TArray<TObjectPtr<UObject>> Items;
	UPROPERTY()
	FTestPair Pair;
	UPROPERTY()
	TArray<FTestOption> Options;
	UPROPERTY()
	TOptional<FString> Note;
	UPROPERTY()
	TOptional<TObjectPtr<UObject>> MaybeTarget;
	UPROPERTY()
	TMap<FString, TObjectPtr<UObject>> Named;
	UPROPERTY()
	TSet<FName> Tags;
	UPROPERTY()
	TSubclassOf<UTestTarget> Kind;
	UPROPERTY()
	TWeakObjectPtr<UObject> Watched;
	UPROPERTY()
	ETestColor Color = ETestColor::Red;
	UPROPERTY(Transient)
	int32 Scratch = 0;
	UPROPERTY()
	TObjectPtr<UObject> Child;

	// Not reflected: invisible to the collector.
	UObject* Hidden = nullptr;

	UFUNCTION(Exec)
	void Fly(int32 Speed, const FString& Message);
	UFUNCTION()
	int32 Add(int32 A, int32 B) const;
	UFUNCTION()
	void Split(const FString& Text, FString& Left, FString& Right);
	UFUNCTION()
	static int32 Twice(int32 Value);
	UFUNCTION(Exec)
	void Say(const FString& Text);
	UFUNCTION(Exec)
	void Aim(UTestTarget* Target, float Angle);
	UFUNCTION(Exec)
	void Paint(ETestColor NewColor, FName Where);
	UFUNCTION()
	void Hush();
	UFUNCTION(Exec)
	void Scale(int32 Factor = 2);
	UFUNCTION(Exec, BlueprintAuthorityOnly)
	void Grant(uint8 Level, const UTestTarget* Receiver);

	UFUNCTION(BlueprintNativeEvent)
	FString Describe(int32 Detail) const;
	virtual FString Describe_Implementation(int32 Detail) const;

	virtual void BeginDestroy() override;

	// What the functions above did, for the tests to read.
	TArray<FString> Calls;
};

UCLASS()
class UTestDerived : public UTestThing
{
	GENERATED_BODY(UTestDerived, UTestThing)

public:
	UFUNCTION(Exec)
	void Land();
	UFUNCTION()
	int32 Add(int32 A, int32 B) const; // hides the base function of that name

	FString Describe_Implementation(int32 Detail) const override;
};

UCLASS(Abstract)
class UTestAbstract : public UObject
{
	GENERATED_BODY(UTestAbstract, UObject)
};

UCLASS(Deprecated)
class UTestDeprecated : public UTestAbstract
{
	GENERATED_BODY(UTestDeprecated, UTestAbstract)
};

// Keeps a sub-object made by its constructor, as engine components are made.
UCLASS()
class UTestOwner : public UObject
{
	GENERATED_BODY(UTestOwner, UObject)

public:
	UTestOwner();

	UPROPERTY()
	TObjectPtr<UTestTarget> Component;
	UPROPERTY()
	TObjectPtr<UTestTarget> Link;
};

// A config class in another package, the way settings and project classes are registered.
UCLASS(Config = Game)
class UTestSettings : public UObject
{
	GENERATED_BODY(UTestSettings, UObject)

public:
	UPROPERTY(Config, EditAnywhere, meta = (ClampMin = "0"))
	float Volume = 0.5f;
};
