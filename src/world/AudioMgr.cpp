/*
 * Plays sounds by id, path or loaded clip and tracks the instances it started. A path is looked up
 * in nameToAudioClip and otherwise requested from the resource loader, so injection has to come
 * before the first uncached path. Each start takes a source from freeAudioSources, or adds one to
 * a scene object that survives scene loads, and files an AudioData under its clip in
 * audioToAudioDatas. When an instance ends by its timer, ReleaseSource queues the source for reuse
 * and drops the instance. alive_ marks the manager's lifetime for callbacks that may arrive late.
 */
#include "world/AudioMgr.h"

#include <algorithm>

#include "core/Timer.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "world/LoaderAssetMgr.h"
#include "world/ResourcesLoader.h"

namespace Game {

AudioMgr::AudioMgr() {
    // Without an engine there is no view object; TakeSource then finds nothing to add a source to,
    // and play requests end silently.
    if (!engine::Engine::TryGet())
        return;
    engine::SceneObject& view = engine::SceneObject::Create("AudioMgr");
    engine::SceneObject::DontDestroyOnLoad(view);
    audioMgrView = &view;
}

AudioMgr::~AudioMgr() {
    Dispose();
}

void AudioMgr::InjectFields(Injection::Injector& injector) {
    loaderAssetMgr = injector.Get<LoaderAssetMgr>();
    timer = injector.Get<Core::Timer>();
}

void AudioMgr::Play(int audioId, bool loop, float volume, Action callBack) {
    Play(std::to_string(audioId), loop, volume, std::move(callBack));
}

void AudioMgr::Play(const std::string& path, bool loop, float volume, Action callBack) {
    // While everything is paused a request is dropped, not queued: it does not start on ResumeAll,
    // and its callback is not called.
    if (pauceAll)
        return;
    if (auto it = nameToAudioClip.find(path); it != nameToAudioClip.end()) {
        Play(it->second, loop, volume, std::move(callBack));
        return;
    }
    ResourcesLoader* loader =
        loaderAssetMgr ? loaderAssetMgr->GetLoader(LoaderAssetMgr::LoadType::Resource) : nullptr;
    if (!loader)
        return;
    // The load may finish after the manager is gone. The callback captures `this`, so it must test
    // this token before touching any member.
    std::weak_ptr<bool> alive = alive_;
    loader->LoadAsync<AudioClipAsset>(
        path,
        [this, alive, path, loop, volume, cb = std::move(callBack)](AssetPtr<AudioClipAsset> clip) mutable {
            if (alive.expired())
                return;
            // The clip is cached even if it may not sound now, so the next request for this path
            // needs no load.
            if (clip)
                nameToAudioClip[path] = clip;
            // Switched off while it loaded: a sound must not start behind a mute.
            if (clip && !pauceAll)
                Play(clip, loop, volume, std::move(cb));
        },
        false);
}

void AudioMgr::Play(const AssetPtr<AudioClipAsset>& clip, bool loop, float volume, Action callBack) {
    if (pauceAll || !clip)
        return;
    engine::AudioSource* source = TakeSource();
    if (!source)
        return;
    auto data = std::make_shared<AudioData>(clip, source, loop, volume, std::move(callBack), this, timer);
    data->Play();
    // Instances are grouped by the clip object, not by path, so several plays of one cached clip
    // share a list.
    DataList* list = ListOf(clip.get());
    if (!list) {
        audioToAudioDatas.emplace_back(clip, DataList{});
        list = &audioToAudioDatas.back().second;
    }
    list->push_back(std::move(data));
}

engine::AudioSource* AudioMgr::TakeSource() {
    // Queued sources can be destroyed while they wait. Dead ones are discarded until a live one
    // turns up: with a dead source ahead of a live one, both leave the queue and the second is
    // returned.
    while (!freeAudioSources.empty()) {
        engine::AudioSource* s = freeAudioSources.front().GetLive();
        freeAudioSources.pop_front();
        if (s)
            return s;
    }
    engine::SceneObject* view = audioMgrView.GetLive();
    if (!view)
        return nullptr;
    auto& source = view->AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return &source;
}

void AudioMgr::PreLoad(int audioId) {
    // The id is noted once however often it is asked for, and even when the clip is already cached
    // or no loader is available.
    if (std::find(preloaded_.begin(), preloaded_.end(), audioId) == preloaded_.end())
        preloaded_.push_back(audioId);
    std::string path = std::to_string(audioId);
    if (nameToAudioClip.count(path))
        return;
    ResourcesLoader* loader =
        loaderAssetMgr ? loaderAssetMgr->GetLoader(LoaderAssetMgr::LoadType::Resource) : nullptr;
    if (!loader)
        return;
    std::weak_ptr<bool> alive = alive_;
    loader->LoadAsync<AudioClipAsset>(
        path,
        [this, alive, path](AssetPtr<AudioClipAsset> clip) {
            // Preloading only fills the cache and, unlike Play, does not look at pauceAll, so
            // clips can be fetched while sound is off.
            if (!alive.expired() && clip)
                nameToAudioClip[path] = clip;
        },
        false);
}

AudioMgr::DataList* AudioMgr::ListOf(const AudioClipAsset* clip) {
    for (auto& [c, list] : audioToAudioDatas)
        if (c.get() == clip)
            return &list;
    return nullptr;
}

const AudioMgr::DataList* AudioMgr::ListOf(const AudioClipAsset* clip) const {
    // The non-const overload changes nothing itself, which is what allows the const one to borrow
    // it; keep it that way.
    return const_cast<AudioMgr*>(this)->ListOf(clip);
}

AssetPtr<AudioClipAsset> AudioMgr::CachedClip(const std::string& path) const {
    auto it = nameToAudioClip.find(path);
    return it == nameToAudioClip.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<AudioData>> AudioMgr::Instances(const std::string& path) const {
    AssetPtr<AudioClipAsset> clip = CachedClip(path);
    const DataList* list = clip ? ListOf(clip.get()) : nullptr;
    return list ? *list : DataList{};
}

// Returns a copy, so callers can walk it while the manager's own list changes. The two trace
// messages tell apart a path with no cached clip and a clip with no list. Instances does the same
// lookup without logging.
AudioMgr::DataList AudioMgr::PlayedInstances(const std::string& path) const {
    AssetPtr<AudioClipAsset> clip = CachedClip(path);
    if (!clip) {
        engine::Log::Trace("找不到相关音频 ：" + path);
        return {};
    }
    const DataList* list = ListOf(clip.get());
    if (!list) {
        engine::Log::Trace("当前音频没有正在播放的组件 ：" + path);
        return {};
    }
    return *list;
}

void AudioMgr::Pauce(const std::string& path) {
    for (const auto& data : PlayedInstances(path))
        data->Pauce();
}

void AudioMgr::Resume(const std::string& path) {
    for (const auto& data : PlayedInstances(path))
        data->Resume();
}

bool AudioMgr::IsPlaying(const std::string& path) const {
    AssetPtr<AudioClipAsset> clip = CachedClip(path);
    return clip && ListOf(clip.get()) != nullptr;
}

void AudioMgr::Stop(int audioId) {
    Stop(std::to_string(audioId));
}

void AudioMgr::Stop(const std::string& path) {
    AssetPtr<AudioClipAsset> clip = CachedClip(path);
    if (!clip) {
        engine::Log::Trace("找不到相关音频 ：" + path);
        return;
    }
    DataList* list = ListOf(clip.get());
    if (!list) {
        engine::Log::Trace("当前音频没有正在播放的组件 ：" + path);
        return;
    }
    // The instances stay listed; each gives its source back once, so a second stop cannot hand a
    // source that already plays another sound to the queue again.
    for (const auto& data : DataList(*list)) {
        data->Stop();
        QueueIdle(*data);
    }
}

void AudioMgr::StopAll() {
    for (auto& entry : audioToAudioDatas) {
        DataList& list = entry.second;
        // Counting down lets each erase leave the unvisited indices in place: three entries are
        // handled as 2, 1, 0. The bounds test covers a list that shrank during the loop.
        for (size_t i = list.size(); i-- > 0;) {
            if (i >= list.size())
                continue;
            // This copy keeps the instance alive through its own removal from the list.
            std::shared_ptr<AudioData> data = list[i];
            data->Stop();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void AudioMgr::PauceAll() {
    for (auto& entry : audioToAudioDatas) {
        DataList list = entry.second;
        for (size_t i = list.size(); i-- > 0;)
            list[i]->Pauce();
    }
    // From here on Play refuses new sounds until ResumeAll clears the flag.
    pauceAll = true;
}

void AudioMgr::ResumeAll() {
    pauceAll = false;
    for (auto& entry : audioToAudioDatas) {
        DataList list = entry.second;
        // Resumes every listed instance, including those paused one by one through Pauce, because
        // no record is kept of who paused them.
        for (size_t i = list.size(); i-- > 0;)
            list[i]->Resume();
    }
}

// Moves a source from an instance to the free queue at most once. The instance's reference is
// cleared first, so a second call for it finds no source and returns.
void AudioMgr::QueueIdle(AudioData& data) {
    engine::AudioSource* source = data.audioSource.Get();
    data.audioSource.Reset();
    if (!source)
        return;
    // A source queued twice would be handed to two instances, and the later one would replace the
    // clip of the earlier.
    for (const auto& idle : freeAudioSources)
        if (idle.Get() == source)
            return;
    freeAudioSources.emplace_back(source);
}

// Finds the instance by address and erases it from its clip's list. That may drop the last shared
// reference, so a caller that still needs the instance must hold its own.
void AudioMgr::Remove(AudioData& data) {
    if (!data.clip)
        return;
    if (DataList* list = ListOf(data.clip.get())) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& d) { return d.get() == &data; });
        if (it != list->end())
            list->erase(it);
    }
}

void AudioMgr::ReleaseSource(AudioData& data) {
    // After Dispose the containers are no longer in use, so an instance that ends late changes
    // nothing.
    if (!alive_)
        return;
    // The source is taken back before the removal, since Remove may destroy `data`.
    QueueIdle(data);
    Remove(data);
}

// Can be called early and again from the destructor; the empty token makes the second call return
// at once.
void AudioMgr::Dispose() {
    if (!alive_)
        return;
    // Dropping the token comes first, so load callbacks and ReleaseSource already see the manager
    // as gone during the teardown below.
    alive_.reset();
    // Instances still waiting for their end must not be called once they are gone.
    for (auto& entry : audioToAudioDatas)
        for (const auto& data : entry.second)
            data->RemoveEndTask();
    // The view may have been destroyed already, for instance along with its scene system, so only
    // a live one is destroyed here.
    if (engine::SceneObject* view = audioMgrView.GetLive())
        engine::SceneObject::Destroy(*view);
    audioMgrView.Reset();
    freeAudioSources.clear();
    audioToAudioDatas.clear();
    nameToAudioClip.clear();
    loaderAssetMgr = nullptr;
    timer = nullptr;
}

}  // namespace Game
