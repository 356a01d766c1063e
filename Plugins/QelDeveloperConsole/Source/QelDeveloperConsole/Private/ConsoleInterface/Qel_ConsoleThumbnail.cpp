/*
 * Shows an option's icon, a texture or a material, and loads it in the background if it is not in
 * memory. SetPreview records the wanted icon in Preview, which both skips repeated requests and
 * lets a finished load check that it is still wanted; ApplyPreview then puts the object into the
 * brush.
 */
#include "Qel_ConsoleViewWidgets.h"

#include "Engine/AssetManager.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"
#include "UObject/ReflectionRegistration.h"
#include "Widgets/Layout/SScaleBox.h"

IMPLEMENT_CLASS(UQel_ConsoleThumbnail)
{
	Class.Function(TEXT("SetOption"), &ThisClass::SetOption, TEXT("Option")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetPreview"), &ThisClass::SetPreview, TEXT("Texture")).Flags(FUNC_BlueprintCallable);
}

void UQel_ConsoleThumbnail::SetOption(const FQel_ConsoleOption& Option)
{
	SetPreview(Option.Icon);
}

void UQel_ConsoleThumbnail::SetPreview(TSoftObjectPtr<UObject> Texture)
{
	// Asked every frame with the same icon: a load in flight goes on.
	if (!Texture.IsNull() && Texture.ToSoftObjectPath() == Preview.ToSoftObjectPath())
	{
		return;
	}
	Preview = Texture;
	// Only one load is kept: the one for the earlier icon is dropped before another starts.
	if (StreamingHandle)
	{
		StreamingHandle->CancelHandle();
		StreamingHandle.Reset();
	}
	UObject* Loaded = Texture.Get();
	// With an icon not loaded yet this passes null, which blanks the image instead of leaving the
	// old one up during the load.
	ApplyPreview(Loaded);
	if (Texture.IsNull() || Loaded)
	{
		return;
	}

	// Weak, so that a pending load does not keep the widget alive.
	const TWeakObjectPtr<UQel_ConsoleThumbnail> WeakThis(this);
	StreamingHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(Texture.ToSoftObjectPath(), [WeakThis, Texture]
		{
			UQel_ConsoleThumbnail* Thumbnail = WeakThis.Get();
			// A load that completes after another icon was asked for is not shown.
			if (Thumbnail && Thumbnail->Preview.ToSoftObjectPath() == Texture.ToSoftObjectPath())
			{
				Thumbnail->StreamingHandle.Reset();
				Thumbnail->ApplyPreview(Texture.Get());
			}
		});
}

void UQel_ConsoleThumbnail::ApplyPreview(UObject* Object)
{
	UTexture2D* Texture = Cast<UTexture2D>(Object);
	UMaterialInterface* Material = Cast<UMaterialInterface>(Object);
	// Changes a copy of the brush, as the draw type must be off when there is no image; an image
	// brush without a resource would draw a plain box.
	FSlateBrush Shown = GetBrush();
	Shown.DrawAs = Texture || Material ? ESlateBrushDrawType::Image : ESlateBrushDrawType::NoDrawType;
	SetBrush(Shown);
	if (Material)
	{
		SetBrushFromMaterial(Material);
		return;
	}
	// Without a texture this clears the resource, so nothing of an earlier icon is left.
	SetBrushFromTexture(Texture, true);
}

TSharedRef<SWidget> UQel_ConsoleThumbnail::RebuildWidget()
{
	return SNew(SScaleBox).Stretch(EStretch::ScaleToFit)[Super::RebuildWidget()];
}

void UQel_ConsoleThumbnail::ReleaseSlateResources(bool bReleaseChildren)
{
	if (StreamingHandle)
	{
		StreamingHandle->CancelHandle();
		StreamingHandle.Reset();
	}
	// Forgotten so that the same icon, asked for after a rebuild, is applied again and not skipped
	// as already shown.
	Preview.Reset();
	Super::ReleaseSlateResources(bReleaseChildren);
}
