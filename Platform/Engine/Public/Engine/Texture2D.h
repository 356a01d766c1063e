// Textures, as assets with a size; they have no pixels here. SetSize is the seam that gives a texture made
// by a test or host its size.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

UCLASS()
class UTexture : public UObject
{
	GENERATED_BODY(UTexture, UObject)
};

UCLASS()
class UTexture2D : public UTexture
{
	GENERATED_BODY(UTexture2D, UTexture)

public:
	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	void SetSize(int32 InSizeX, int32 InSizeY)
	{
		SizeX = InSizeX;
		SizeY = InSizeY;
	}

private:
	UPROPERTY()
	int32 SizeX = 0;
	UPROPERTY()
	int32 SizeY = 0;
};
