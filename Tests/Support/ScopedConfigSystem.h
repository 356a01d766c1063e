// A project of its own for one test: FPaths points at a fresh temporary folder and GConfig is a new
// configuration cache over it, with the standard files (GEditorPerProjectIni, ...) under its
// Saved/Config/. When the object goes, the cache is dropped without writing and the folder removed.
#pragma once

#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include "TemporaryDirectory.h"

#include <string>

class FScopedConfigSystem
{
public:
	FScopedConfigSystem()
	{
		FPaths::SetProjectDir(Temp.Path() + TEXT("/"));
		FConfigCacheIni::InitializeConfigSystem();
	}
	~FScopedConfigSystem()
	{
		FConfigCacheIni::DestroyConfigSystem(false);
		FPaths::SetProjectDir(FString());
	}
	FScopedConfigSystem(const FScopedConfigSystem&) = delete;
	FScopedConfigSystem& operator=(const FScopedConfigSystem&) = delete;

	bool IsValid() const { return Temp.IsValid() && GConfig != nullptr; }

	// Replaces the file on disk and reloads it into the cache, dropping changes not written yet.
	[[nodiscard]] static bool WriteAndReload(const FString& Filename, const char* Text)
	{
		return IFileManager::Get().MakeDirectory(*FPaths::GetPath(Filename), true)
			&& FFileHelper::SaveStringToFile(FString(Text), *Filename)
			&& GConfig->LoadFile(Filename);
	}

	// The file's text, or "<missing>".
	static std::string ReadFile(const FString& Filename)
	{
		FString Text;
		return FFileHelper::LoadFileToString(Text, *Filename) ? Text.ToUtf8() : std::string("<missing>");
	}

private:
	FTemporaryDirectory Temp;
};
