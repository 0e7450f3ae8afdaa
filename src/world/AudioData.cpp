/*
 * Drives one sound source through play, pause, resume and stop, and keeps a timer task in step
 * with it so that a non-looping clip ends after its length. That task leads to PlayEnd, which
 * gives the source back through AudioMgr. Looping instances get no task and sound until they are
 * stopped.
 */
#include "world/AudioData.h"

#include "core/Notify.h"
#include "core/Timer.h"
#include "world/AudioMgr.h"

namespace Game {

AudioData::AudioData(AssetPtr<AudioClipAsset> clip_, engine::AudioSource* source, bool loop_, float volume_,
                     std::function<void()> callBack_, AudioMgr* mgr, Core::Timer* timer)
    : callBack(std::move(callBack_)),
      clip(std::move(clip_)),
      audioSource(source),
      loop(loop_),
      volume(volume_),
      m_AudioMgr(mgr),
      m_Timer(timer) {}

void AudioData::Play() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !clip)
        return;
    source->clip = clip->clip;
    source->loop = loop;
    source->SetVolume(volume);
    source->Play();
    // `stop` starts out true and is cleared below, so playing again while already running adds no
    // second end task. A clip of 2.5 seconds gets its task 2.5 seconds ahead.
    if (!loop && stop && m_Timer) {
        // The chosen delegate is remembered because pausing, resuming and removing the task all
        // identify it by this value.
        endTask_ = callBack ? Core::Delegate::From<&AudioData::FinishCallBack>(this)
                            : Core::Delegate::From<&AudioData::PlayEnd>(this);
        m_Timer->AddTask(clip->length, false, endTask_);
    }
    stop = false;
}

void AudioData::Pauce() {
    if (engine::AudioSource* source = audioSource.Get())
        source->Pause();
    if (!loop && !pauce && !stop) {
        if (m_Timer && endTask_)
            m_Timer->PauseTask(endTask_);
        pauce = true;
    }
}

void AudioData::Resume() {
    if (engine::AudioSource* source = audioSource.Get())
        source->UnPause();
    if (!loop && pauce && !stop) {
        if (m_Timer && endTask_)
            m_Timer->ResumeTask(endTask_);
        pauce = false;
    }
}

void AudioData::Stop() {
    if (engine::AudioSource* source = audioSource.Get())
        source->Stop();
    if (!loop && !stop) {
        // With the task gone neither the callback nor PlayEnd runs, so a stopped sound does not
        // report itself as finished.
        RemoveEndTask();
        stop = true;
    }
}

void AudioData::RemoveEndTask() {
    if (m_Timer && endTask_)
        m_Timer->RemoveTask(endTask_);
    endTask_ = {};
}

void AudioData::FinishCallBack() {
    auto self = shared_from_this();  // the manager may let go of this instance from inside the callback
    if (callBack)
        Core::InvokeGuarded(callBack);
    PlayEnd();
}

void AudioData::PlayEnd() {
    // ReleaseSource erases the manager's reference to this instance; `self` keeps the object alive
    // until the function returns.
    auto self = shared_from_this();
    endTask_ = {};  // the timer has let go of it
    pauce = false;
    stop = true;
    if (m_AudioMgr)
        m_AudioMgr->ReleaseSource(*this);
}

}  // namespace Game
