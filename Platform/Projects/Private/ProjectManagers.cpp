/*
 * Keeps the host's project and plugin declarations in two process-wide managers and serves them
 * through the interfaces' Get functions. The QelProjects functions write to the same instances
 * that readers get, so a declaration shows up in the next lookup. Each manager guards its own list
 * with its own mutex, and nothing locks both together.
 */
#include "Interfaces/IPluginManager.h"
#include "Interfaces/IProjectManager.h"
#include "Interfaces/ProjectsHost.h"

#include <mutex>

namespace
{
	class FDeclaredPlugin final : public IPlugin
	{
	public:
		explicit FDeclaredPlugin(const QelProjects::FPluginDeclaration& Declaration)
			: Name(Declaration.Name), BaseDir(Declaration.BaseDir), LoadedFrom(Declaration.LoadedFrom), bEnabled(Declaration.bEnabled)
		{
			for (const FName& Module : Declaration.Modules)
			{
				Descriptor.Modules.Emplace(Module);
			}
		}

		const FString& GetName() const override { return Name; }
		FString GetBaseDir() const override { return BaseDir; }
		EPluginLoadedFrom GetLoadedFrom() const override { return LoadedFrom; }
		bool IsEnabled() const override { return bEnabled; }
		const FPluginDescriptor& GetDescriptor() const override { return Descriptor; }

	private:
		FString Name;
		FString BaseDir;
		EPluginLoadedFrom LoadedFrom;
		bool bEnabled;
		FPluginDescriptor Descriptor;
	};

	class FProjectManager final : public IProjectManager
	{
	public:
		const FProjectDescriptor* GetCurrentProject() const override
		{
			std::lock_guard Lock(Mutex);
			// The newest declaration is the current one. The pointer stays good after the lock is
			// released because growing the array moves the owning pointers, not the descriptors
			// they own.
			return Declared.IsEmpty() ? nullptr : Declared.Last().Get();
		}

		void Set(const FProjectDescriptor& InProject)
		{
			std::lock_guard Lock(Mutex);
			Declared.Add(MakeUnique<FProjectDescriptor>(InProject));
		}

		void Reset()
		{
			std::lock_guard Lock(Mutex);
			// Frees the descriptors, so a pointer from GetCurrentProject must not be used past
			// this call.
			Declared.Empty();
		}

	private:
		mutable std::mutex Mutex;
		// Earlier projects stay alive until Reset: callers may still hold the pointer they were given.
		TArray<TUniquePtr<FProjectDescriptor>> Declared;
	};

	class FPluginManager final : public IPluginManager
	{
	public:
		TArray<TSharedRef<IPlugin>> GetEnabledPlugins() override
		{
			std::lock_guard Lock(Mutex);
			TArray<TSharedRef<IPlugin>> Enabled;
			for (const TSharedRef<IPlugin>& Plugin : Plugins)
			{
				if (Plugin->IsEnabled())
				{
					Enabled.Add(Plugin);
				}
			}
			return Enabled;
		}

		TSharedPtr<IPlugin> FindPlugin(const FString& Name) override
		{
			std::lock_guard Lock(Mutex);
			return FindLocked(Name);
		}

		bool Add(const QelProjects::FPluginDeclaration& Declaration)
		{
			std::lock_guard Lock(Mutex);
			// The check and the insertion share one lock, so two threads declaring the same name
			// cannot both succeed.
			if (Declaration.Name.IsEmpty() || FindLocked(Declaration.Name))
			{
				return false;
			}
			Plugins.Add(MakeShared<FDeclaredPlugin>(Declaration));
			return true;
		}

		void Reset()
		{
			std::lock_guard Lock(Mutex);
			// Drops only the manager's references; a plugin that a caller still holds lives on.
			Plugins.Empty();
		}

	private:
		// The caller must hold Mutex. Locking here would deadlock, as std::mutex is not recursive.
		TSharedPtr<IPlugin> FindLocked(const FString& Name) const
		{
			for (const TSharedRef<IPlugin>& Plugin : Plugins)
			{
				// FString's == ignores case, so "Foo" finds a plugin declared as "foo".
				if (Plugin->GetName() == Name)
				{
					return Plugin;
				}
			}
			return nullptr;
		}

		std::mutex Mutex;
		TArray<TSharedRef<IPlugin>> Plugins;
	};

	FProjectManager& ProjectManager()
	{
		// Built on first use, which C++ guarantees happens once even with concurrent callers.
		static FProjectManager Instance;
		return Instance;
	}

	FPluginManager& PluginManager()
	{
		static FPluginManager Instance;
		return Instance;
	}
}

IProjectManager& IProjectManager::Get()
{
	return ProjectManager();
}

IPluginManager& IPluginManager::Get()
{
	return PluginManager();
}

namespace QelProjects
{
	void SetCurrentProject(const FProjectDescriptor& Project)
	{
		ProjectManager().Set(Project);
	}

	bool AddPlugin(const FPluginDeclaration& Plugin)
	{
		return PluginManager().Add(Plugin);
	}

	void Reset()
	{
		ProjectManager().Reset();
		PluginManager().Reset();
	}
}
