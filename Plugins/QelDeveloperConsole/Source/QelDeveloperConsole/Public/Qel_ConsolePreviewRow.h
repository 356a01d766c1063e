// One row of an argument preview: display data only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

USTRUCT(BlueprintType)
struct FQel_ConsolePreviewRow
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Label;

	// The row's value or explanation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Detail;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSoftObjectPtr<UObject> Icon;

	// 0 for a top-level row.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Depth = 0;
};
