/*
 * Base of the console's option previews: it holds the rows, status and flags of one preview and
 * passes each step on to an event that a subclass can implement. BeginPreview notes the player and
 * builds; Update gives a subclass time to go on with the work, and Add appends rows up to a fixed
 * limit. BeginPreview clears nothing itself, so ResetPreview has to run between two previews or
 * the rows of the first remain.
 */
#include "Qel_ConsolePreviewProvider.h"

#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleView.h"
#include "UObject/ReflectionRegistration.h"

namespace
{
	// The first Count code units, one fewer when the cut would leave the high half of a surrogate pair.
	FString CutRowText(const FString& Text)
	{
		int32 Count = UQel_ConsolePreviewProvider::MaxRowText;
		if (Text.Len() <= Count)
		{
			return Text;
		}
		// The text is longer than Count here, so a high half in the last kept place would have
		// lost its low half to the cut.
		const TCHAR Last = Text[Count - 1];
		if (Last >= 0xD800 && Last <= 0xDBFF)
		{
			--Count;
		}
		return Text.Left(Count);
	}
}

UWorld* UQel_ConsolePreviewProvider::GetWorld() const
{
	// The current player's world comes first; the previewed player's is used when there is no
	// current player or that player has no world. With neither, the result is null.
	if (const APlayerController* Player = GetCurrentPlayer())
	{
		if (UWorld* World = Player->GetWorld())
		{
			return World;
		}
	}
	const APlayerController* Previewed = PreviewPlayer.Get();
	return Previewed ? Previewed->GetWorld() : nullptr;
}

void UQel_ConsolePreviewProvider::BeginPreview(const FQel_ConsoleValueContext& Query, const FQel_ConsoleOption& Option, UObject* Asset)
{
	// Set before the build, so that GetWorld can already fall back on this player while
	// BuildPreview runs.
	PreviewPlayer = Query.Player;
	BuildPreview(Query, Option, Asset);
}

void UQel_ConsolePreviewProvider::BuildPreview(const FQel_ConsoleValueContext& Query, const FQel_ConsoleOption& Option, UObject* Asset)
{
	QelReflection::CallNativeEvent(this, TEXT("BuildPreview"), &ThisClass::BuildPreview_Implementation, Query, Option, Asset);
}

void UQel_ConsolePreviewProvider::Update(float DeltaTime)
{
	QelReflection::CallNativeEvent(this, TEXT("Update"), &ThisClass::Update_Implementation, DeltaTime);
}

FString UQel_ConsolePreviewProvider::CompactDetail(const FQel_ConsoleOption& Option) const
{
	return QelReflection::CallNativeEvent(this, TEXT("CompactDetail"), &ThisClass::CompactDetail_Implementation, Option);
}

void UQel_ConsolePreviewProvider::Reset()
{
	QelReflection::CallNativeEvent(this, TEXT("Reset"), &ThisClass::Reset_Implementation);
}

void UQel_ConsolePreviewProvider::ResetPreview()
{
	// The base's own state is cleared before the hook runs, so a subclass's Reset finds no rows
	// and may set its own Status without it being overwritten. PreviewPlayer is gone by then too,
	// which leaves GetWorld only the current player.
	Rows.Empty();
	Status = TEXT("Loading preview...");
	bComplete = false;
	bLimited = false;
	PreviewPlayer.Reset();
	Reset();
}

void UQel_ConsolePreviewProvider::Reset_Implementation()
{
}

void UQel_ConsolePreviewProvider::BuildPreview_Implementation(const FQel_ConsoleValueContext& Query, const FQel_ConsoleOption& Option, UObject* Asset)
{
	// The default build adds no rows and is done at once. A subclass that replaces it and works
	// over several updates has to set this itself when it ends, since ResetPreview left it false.
	bComplete = true;
}

void UQel_ConsolePreviewProvider::Update_Implementation(float DeltaTime)
{
}

FString UQel_ConsolePreviewProvider::CompactDetail_Implementation(const FQel_ConsoleOption& Option) const
{
	return Option.Detail;
}

void UQel_ConsolePreviewProvider::Add(const FString& Label, const FString& Detail, int32 Depth)
{
	// The flag is raised by the first row refused, not by the last one accepted: exactly MaxRows
	// rows leave it false. It then stays up until ResetPreview.
	if (Rows.Num() >= MaxRows)
	{
		bLimited = true;
		return;
	}
	FQel_ConsolePreviewRow& Row = Rows.AddDefaulted_GetRef();
	Row.Label = CutRowText(Label);
	Row.Detail = CutRowText(Detail);
	Row.Depth = Depth;
}

IMPLEMENT_CLASS(UQel_ConsolePreviewProvider)
{
	Class.ClassFlags(CLASS_Abstract);
	// The panel's script side drives the preview through these; Reset is only ResetPreview's hook.
	Class.Event(TEXT("Reset"), &ThisClass::Reset_Implementation);
	Class.Event(TEXT("BuildPreview"), &ThisClass::BuildPreview_Implementation, TEXT("Query"), TEXT("Option"), TEXT("Asset")).Flags(FUNC_BlueprintCallable);
	Class.Event(TEXT("Update"), &ThisClass::Update_Implementation, TEXT("DeltaTime")).Flags(FUNC_BlueprintCallable);
	Class.Event(TEXT("CompactDetail"), &ThisClass::CompactDetail_Implementation, TEXT("Option")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("BeginPreview"), &ThisClass::BeginPreview, TEXT("Query"), TEXT("Option"), TEXT("Asset")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("ResetPreview"), &ThisClass::ResetPreview).Flags(FUNC_BlueprintCallable);
	// The metadata gives Depth its default of 0 for script callers, and the protected flag keeps
	// Add to the provider's own subclasses.
	Class.Function(TEXT("Add"), &ThisClass::Add, TEXT("Label"), TEXT("Detail"), TEXT("Depth")).Flags(FUNC_BlueprintCallable | FUNC_Protected).Meta(TEXT("CPP_Default_Depth"), TEXT("0"));

	constexpr EPropertyFlags ClassDefaultFlags = CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	constexpr EPropertyFlags ScriptFlags = CPF_Edit | CPF_BlueprintVisible;
	Class.Property(TEXT("Title"), &ThisClass::Title, ClassDefaultFlags);
	Class.Property(TEXT("bUsesAsset"), &ThisClass::bUsesAsset, ClassDefaultFlags);
	Class.Property(TEXT("ThumbnailClass"), &ThisClass::ThumbnailClass, ClassDefaultFlags);
	Class.Property(TEXT("Status"), &ThisClass::Status, ScriptFlags);
	Class.Property(TEXT("Rows"), &ThisClass::Rows, ScriptFlags);
	Class.Property(TEXT("bComplete"), &ThisClass::bComplete, ScriptFlags);
	// Scripts can read this but not write it, unlike the three properties above it: its value
	// comes from Add and ResetPreview.
	Class.Property(TEXT("bLimited"), &ThisClass::bLimited, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Protected);
	Class.Property(TEXT("PreviewPlayer"), &ThisClass::PreviewPlayer);
}
