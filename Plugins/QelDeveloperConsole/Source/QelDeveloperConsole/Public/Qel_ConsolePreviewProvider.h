// A value provider whose values also get a preview in the console panel. The panel's script side drives a
// bounded preview job for one option: ResetPreview, BeginPreview, then Update while it runs, reading Title,
// Status, Rows, bComplete, bLimited and CompactDetail. An instance serves one preview at a time.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsolePreviewRow.h"
#include "Qel_ConsoleValueProvider.h"

class UQel_ConsoleThumbnail;

UCLASS(Abstract, Blueprintable)
class UQel_ConsolePreviewProvider : public UQel_ConsoleValueProvider
{
	GENERATED_BODY(UQel_ConsolePreviewProvider, UQel_ConsoleValueProvider)

public:
	static constexpr int32 MaxRows = 160;
	static constexpr int32 MaxRowText = 4096;

	// The world of the querying player while a query runs, else that of the previewed player.
	UWorld* GetWorld() const override;

	// Starts the preview of one option; the query's player stays the world context until ResetPreview.
	UFUNCTION(BlueprintCallable)
	void BeginPreview(const FQel_ConsoleValueContext& Query, const FQel_ConsoleOption& Option, UObject* Asset);

	// Fills the preview (script-overridable; natively it completes at once, with no rows).
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	void BuildPreview(const FQel_ConsoleValueContext& Query, const FQel_ConsoleOption& Option, UObject* Asset);

	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	void Update(float DeltaTime);

	// The option's detail as shown in compact lists (script-overridable; natively its Detail).
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	FString CompactDetail(const FQel_ConsoleOption& Option) const;

	// The provider's own cleanup hook, run by ResetPreview after the shared state is cleared.
	UFUNCTION(BlueprintNativeEvent)
	void Reset();

	// Back to idle: no rows, "Loading preview...", not complete, not limited, no previewed player.
	UFUNCTION(BlueprintCallable)
	void ResetPreview();

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	FString Title = TEXT("ARGUMENT PREVIEW");

	// The preview works on the option's asset.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	bool bUsesAsset = false;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	TSubclassOf<UQel_ConsoleThumbnail> ThumbnailClass;

	// Starts as after ResetPreview, so that a fresh provider reads as an idle preview.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Status = TEXT("Loading preview...");

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FQel_ConsolePreviewRow> Rows;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bComplete = false;

protected:
	virtual void Reset_Implementation();
	virtual void BuildPreview_Implementation(const FQel_ConsoleValueContext& Query, const FQel_ConsoleOption& Option, UObject* Asset);
	virtual void Update_Implementation(float DeltaTime);
	virtual FString CompactDetail_Implementation(const FQel_ConsoleOption& Option) const;

	// Appends a row with label and detail cut to MaxRowText characters; past MaxRows rows it only sets
	// bLimited.
	UFUNCTION(BlueprintCallable)
	void Add(const FString& Label, const FString& Detail, int32 Depth = 0);

	// Rows were dropped at the row limit.
	UPROPERTY(BlueprintReadOnly)
	bool bLimited = false;

private:
	TWeakObjectPtr<APlayerController> PreviewPlayer;
};
