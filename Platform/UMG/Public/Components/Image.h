// UImage: one brush shown as an SImage. The brush is kept by value and shown by the live SImage directly,
// so every brush change shows from the next paint.
// - SetBrush replaces the brush when it differs.
// - SetBrushFromTexture makes the texture (or nothing) the brush's resource; with bMatchSize a texture also
//   gives the brush its size.
// - SetBrushFromMaterial makes the material the brush's resource.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Math/Color.h"
#include "Styling/SlateBrush.h"

class SImage;
class UMaterialInterface;
class UTexture2D;

UCLASS()
class UImage : public UWidget
{
	GENERATED_BODY(UImage, UWidget)

public:
	UPROPERTY()
	FSlateBrush Brush;
	UPROPERTY()
	FLinearColor ColorAndOpacity = FLinearColor::White;

	const FSlateBrush& GetBrush() const { return Brush; }
	void SetBrush(const FSlateBrush& InBrush);
	void SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize = false);
	void SetBrushFromMaterial(UMaterialInterface* Material);
	void SetBrushResourceObject(UObject* ResourceObject);
	void SetColorAndOpacity(FLinearColor InColorAndOpacity);

	void ReleaseSlateResources(bool bReleaseChildren) override;
	void SynchronizeProperties() override;

protected:
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SImage> MyImage;
};
