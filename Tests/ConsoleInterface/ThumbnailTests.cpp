// The option thumbnail: what it shows for each kind of icon, and its background loads, of which only the one
// for the icon still wanted is ever shown.
#include "Qel_ConsoleViewWidgets.h"

#include "Engine/AssetManager.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"
#include "SlateTestSupport.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Layout/SBox.h"

#include <gtest/gtest.h>

// An asset that is neither a texture nor a material.
UCLASS()
class UThumbnailTestSound : public UObject
{
	GENERATED_BODY(UThumbnailTestSound, UObject)
};

IMPLEMENT_CLASS(UThumbnailTestSound)
{
}

namespace
{
	// A thumbnail shown in a 32 x 32 slot; the assets it names live under /Game/ThumbnailTests/, made when
	// a test "loads" them.
	class Thumbnail : public testing::Test
	{
	protected:
		// The outer box aligns to the top left so that the inner one keeps its 32 x 32 in the 64 x
		// 64 window. Painted positions are therefore relative to 0,0.
		void SetUp() override
		{
			Shown = Image->TakeWidget();
			Screen.Window->SetContent(SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SBox).WidthOverride(32.0f).HeightOverride(32.0f)[Shown.ToSharedRef()]]);
		}
		// The streamable manager is shared by all tests, so a request left over would be counted
		// by the next test's GetActiveRequestCount.
		void TearDown() override { Streamable().CancelAll(); }

		static FStreamableManager& Streamable() { return UAssetManager::GetStreamableManager(); }
		// Package and object share the name: Wide gives /Game/ThumbnailTests/Wide.Wide. Make has
		// to build the same pair, or the path would not find the object.
		static FSoftObjectPath PathOf(const TCHAR* Name) { return FSoftObjectPath(FString(TEXT("/Game/ThumbnailTests/")) + Name + TEXT(".") + Name); }
		// The asset at PathOf(Name), as a load would leave it in memory.
		template <typename T>
		static T* Make(const TCHAR* Name)
		{
			return NewObject<T>(CreatePackage(*(FString(TEXT("/Game/ThumbnailTests/")) + Name)), FName(Name));
		}
		static UTexture2D* MakeTexture(const TCHAR* Name, int32 Width, int32 Height)
		{
			UTexture2D* Texture = Make<UTexture2D>(Name);
			Texture->SetSize(Width, Height);
			return Texture;
		}
		// Passes only a path, so asking for an icon does not need the asset to exist yet.
		void Want(const TCHAR* Name) { Image->SetPreview(TSoftObjectPtr<UObject>(PathOf(Name))); }
		// Runs a frame first, so the dump shows the brush as it is now and not as last painted.
		std::string Painted()
		{
			Screen.Frame();
			return SlateTest::PaintDump(*Shown, Screen.Elements());
		}
		UObject* ShownResource() const { return Image->GetBrush().GetResourceObject(); }

		SlateTest::FScopedWindow Screen{FVector2D(64, 64)};
		// The strong pointer keeps the thumbnail from being collected until a test resets it.
		TStrongObjectPtr<UQel_ConsoleThumbnail> Image{NewObject<UQel_ConsoleThumbnail>()};
		TSharedPtr<SWidget> Shown;
	};

	TEST_F(Thumbnail, EachKindOfIconShowsAsItShould)
	{
		UTexture2D* Wide = MakeTexture(TEXT("Wide"), 64, 32);
		Want(TEXT("Wide"));
		EXPECT_EQ(Streamable().GetActiveRequestCount(), 0) << "in memory: shown at once, nothing loads";
		EXPECT_EQ(ShownResource(), Wide);
		EXPECT_EQ(Image->GetBrush().GetImageSize(), FVector2D(64, 32));
		// 64 x 32 is halved to 32 x 16 to fit the slot, and the 16 units left in height are split
		// into 8 above and 8 below.
		EXPECT_EQ(Painted(), "L0 box 0,8 32x16 brush=Wide tint=(1,1,1,1)\n") << "at the texture's size, scaled to fit and centred";

		UMaterial* Glow = Make<UMaterial>(TEXT("Glow"));
		Want(TEXT("Glow"));
		EXPECT_EQ(ShownResource(), Glow);
		EXPECT_EQ(Image->GetBrush().GetDrawType(), ESlateBrushDrawType::Image);

		// In memory, but of a kind that cannot be drawn: the glowing material shown before must go
		// and not stay behind.
		Make<UThumbnailTestSound>(TEXT("Chime"));
		Want(TEXT("Chime"));
		EXPECT_EQ(ShownResource(), nullptr);
		EXPECT_EQ(Image->GetBrush().GetDrawType(), ESlateBrushDrawType::NoDrawType);
		EXPECT_EQ(Painted(), "");

		// Brings an image back first, so that SetOption has something to clear.
		Want(TEXT("Wide"));
		Image->SetOption(FQel_ConsoleOption());
		EXPECT_EQ(ShownResource(), nullptr) << "an option without an icon clears the image";
		EXPECT_EQ(Painted(), "");
	}

	TEST_F(Thumbnail, AnIconNotInMemoryShowsWhenItsLoadCompletes)
	{
		Want(TEXT("Late"));
		Want(TEXT("Late"));
		EXPECT_EQ(Streamable().GetActiveRequestCount(), 1) << "the same icon again starts no second load";
		EXPECT_EQ(Painted(), "");

		// Made only now, after the request: had it existed earlier, it would have been shown at
		// once without a load.
		UTexture2D* Late = MakeTexture(TEXT("Late"), 16, 16);
		EXPECT_EQ(Streamable().CompleteLoad(PathOf(TEXT("Late"))), 1);
		EXPECT_EQ(ShownResource(), Late);
		// A texture smaller than the slot is scaled up, here from 16 to 32.
		EXPECT_EQ(Painted(), "L0 box 0,0 32x32 brush=Late tint=(1,1,1,1)\n");
	}

	TEST_F(Thumbnail, ANewerIconCancelsTheOlderLoadWhoseCompletionIsNeverShown)
	{
		Want(TEXT("First"));
		Want(TEXT("Second"));
		// The one request left is for Second, as the completions below show.
		EXPECT_EQ(Streamable().GetActiveRequestCount(), 1);

		// The asset does exist in memory, so the empty image below is due to the cancelled load
		// and not to a missing texture.
		MakeTexture(TEXT("First"), 16, 16);
		EXPECT_EQ(Streamable().CompleteLoad(PathOf(TEXT("First"))), 0) << "cancelled";
		EXPECT_EQ(ShownResource(), nullptr);

		UTexture2D* Second = MakeTexture(TEXT("Second"), 16, 16);
		Streamable().CompleteLoad(PathOf(TEXT("Second")));
		EXPECT_EQ(ShownResource(), Second);
	}

	TEST_F(Thumbnail, ReleasingTheSlateResourcesCancelsTheLoadAndForgetsTheIcon)
	{
		Want(TEXT("Dropped"));
		Image->ReleaseSlateResources(true);
		EXPECT_EQ(Streamable().GetActiveRequestCount(), 0);
		// Made after the release, so a request still alive would have something to show.
		MakeTexture(TEXT("Dropped"), 16, 16);
		EXPECT_EQ(Streamable().CompleteLoad(PathOf(TEXT("Dropped"))), 0);
		EXPECT_EQ(ShownResource(), nullptr);

		// Forgotten: asking for it again after a rebuild shows it, now that it is in memory.
		Shown = Image->TakeWidget();
		// The same name as before the release. If it were still remembered, this would count as
		// the icon already asked for and nothing would be shown.
		Want(TEXT("Dropped"));
		EXPECT_NE(ShownResource(), nullptr);
	}

	TEST_F(Thumbnail, ALoadThatCompletesAfterTheThumbnailIsGoneDoesNothing)
	{
		Want(TEXT("Orphan"));
		// The window's content, the Shown pointer and the strong pointer each hold the thumbnail
		// or its widget, so all are dropped before the collection.
		Screen.Window->SetContent(SNew(SBox));
		Shown.Reset();
		Image->MarkAsGarbage();
		Image.Reset();
		CollectGarbage();
		MakeTexture(TEXT("Orphan"), 16, 16);
		// The 1 means the request was still active and did complete. Its callback has to cope with
		// a thumbnail that no longer exists; TearDown does not touch Image either.
		EXPECT_EQ(Streamable().CompleteLoad(PathOf(TEXT("Orphan"))), 1);
	}
}
