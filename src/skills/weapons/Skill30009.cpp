/*
 * Throws flasks from the hero to random screen points and, once they land, strikes what stands in
 * their pools on a repeating timer task. Excute queues one Spawn per flask, and the flask's
 * arrival calls Land, which swaps its own looks for the pool. Enter and exit events only keep each
 * flask's contact list up to date; Attack copies those lists and strikes from the copy. LevelUp
 * starts the ticks, so no pool strikes before it has run, and Dispose takes the task off the
 * timer.
 */
#include "skills/weapons/Skill30009.h"

#include <algorithm>

#include "battle/player/PlayerView.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/motion/ViewHelp.h"
#include "world/injection/Injector.h"

namespace Game {

namespace {
// A tick every frame at the very most, whatever the row says.
constexpr double kMinTickPeriod = 1.0 / 60.0;
}  // namespace

int Skill30009::Amount() {
    if (!relationTable)
        return 0;
    // The factor counts from 1, so 1 adds nothing: a row of 2 with a factor of 1.5 gives 2 + 1.5 -
    // 1 = 2.5, which becomes 3 flasks.
    return Tools::CeilWhole(relationTable->Amount +
                            static_cast<double>(Factor(GlobalEnum::TalentType::AddAmount)) - 1.0);
}

// ---- the flask and its pool ----

void Skill30009ItemView::Init() {
    SkillItemView::Init();
    landed_ = false;
    others.Clear();
    self = MainSystem();
    childs.clear();
    // The pool is left out of childs, so Land can hide the flask's looks without hiding the pool
    // with them.
    for (const auto& child : GetObject().Children())
        if (child->Name() != kPoolPath)
            childs.push_back(child.get());
    ShowChildren(true);
    engine::SceneObject* poolObject = GetObject().FindChild(kPoolPath);
    itemView = poolObject ? poolObject->GetComponent<SkillItemView>() : nullptr;
    // A flask without a pool still flies and lands, because Land, Pause, SetPoolRadius and Dispose
    // test itemView before using it.
    if (!itemView) {
        engine::Log::Error("Skill30009ItemView " + GetObject().Name() + ": no pool at " + kPoolPath);
        return;
    }
    // Injection comes before Init, so the pool's Init can already use what it was given.
    if (injector)
        injector->Inject(itemView);
    itemView->Init();
    itemView->GetObject().SetActive(false);
    itemView->Pause(true);
}

void Skill30009ItemView::Dispose() {
    if (!Inited())
        return;
    others.Clear();
    landed_ = false;
    // The next throw starts from the whole flask again.
    ShowChildren(true);
    if (itemView) {
        itemView->Dispose();
        itemView->GetObject().SetActive(false);
    }
    SkillItemView::Dispose();
}

void Skill30009ItemView::ShowChildren(bool show) {
    for (engine::SceneObject* child : childs)
        child->SetActive(show);
}

void Skill30009ItemView::SetPoolRadius(float radius) {
    if (itemView)
        itemView->SetScale({radius, radius, radius});
}

void Skill30009ItemView::Land() {
    // Arrival counts once per spawn, and a flask that is already disposed must not show its pool
    // again.
    if (landed_ || Disposed())
        return;
    // From here on Pause takes its other branch and leaves the flask's own particles alone.
    landed_ = true;
    SetSpeed(0.f);
    // The flight turned the flask toward its target; the pool lies flat.
    SetLocalEulerAngles({0.f, 0.f, 0.f});
    ShowChildren(false);
    if (self)
        self->Stop(false);
    if (itemView) {
        itemView->GetObject().SetActive(true);
        itemView->Pause(false);
    }
}

void Skill30009ItemView::Pause(bool pause) {
    if (!landed_) {
        SkillItemView::Pause(pause);
        return;
    }
    // A landed flask keeps its own emission off: only the pool pauses and plays.
    TriggerView::Pause(pause);
    if (itemView)
        itemView->Pause(pause);
}

void Skill30009ItemView::SendTriggerEnterEvent(TriggerView* trigger, ViewBase* other) {
    // Listed before the event is passed on, so a handler that looks at Inside() already finds the
    // newcomer.
    if (other)
        others.Enter(*other);
    SkillItemView::SendTriggerEnterEvent(trigger, other);
}

void Skill30009ItemView::SendTriggerExitEvent(TriggerView* trigger, ViewBase* other) {
    if (other)
        others.Exit(*other);
    SkillItemView::SendTriggerExitEvent(trigger, other);
}

// ---- the weapon ----

void Skill30009View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
    Frequency = 0.f;
    self.Reset();
    others.clear();
    gather_.clear();
    attacking_ = false;
}

void Skill30009View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    CopyDurationCd(model);
    Amount = model.Amount();
    SetSpeed(model.Speed());
    Scope = model.Scope();
    Frequency = model.Frequency();
    // Pools already on the ground take the new size at once; later flasks get it in Spawn.
    for (Skill30009ItemView* flask : Flasks())
        flask->SetPoolRadius(Scope);
    RestartTicks();
}

void Skill30009View::RestartTicks() {
    Core::Timer* t = timer();
    if (!t)
        return;
    const auto attack = Core::Delegate::From<&Skill30009View::Attack>(this);
    // The delegate names the same method and object as the one added before, so this finds the old
    // task and the new period replaces it.
    t->RemoveTask(attack);
    // A Frequency of 0.5 is kept, while 0 becomes 1/60 of a second.
    t->AddTask(std::max(static_cast<double>(Frequency), kMinTickPeriod), true, attack, true);
}

void Skill30009View::Excute() {
    for (int i = 0; i < Amount; ++i)
        Enqueue([this] { Spawn(); });
}

void Skill30009View::Spawn() {
    const PlayerView* hero = Target();
    // Drawn per flask when its turn in the queue comes, so the flasks of one volley spread out.
    const engine::Vec3 aim =
        ViewHelp::RandomScreenPos(hero ? &hero->GetTransform() : nullptr, {kScreenMargin, kScreenMargin});
    SpawnItem<Skill30009ItemView>([this, aim](Skill30009ItemView& flask) {
        flask.Pause(false);
        flask.SetPosition(HeroPosition());
        flask.SetSpeed(Speed());
        flask.SetPoolRadius(Scope);
        // A handle, not a pointer: the flask may be back in its pool before the flight ends, and
        // the callback then does nothing.
        const ViewRef<Skill30009ItemView> ref(&flask);
        ViewHelp::Move(
            flask, aim, true,
            [ref] {
                if (Skill30009ItemView* f = ref.Get())
                    f->Land();
            },
            kArrivedDistance);
    });
}

void Skill30009View::OnItemTrigger(TriggerView* item, ViewBase* /*other*/) {
    // The flask lists the contact itself; a pool strikes only on the ticks.
    if (auto* flask = dynamic_cast<Skill30009ItemView*>(item); flask && HasItem(flask))
        self = ViewRef<Skill30009ItemView>(flask);
}

void Skill30009View::Attack() {
    // A strike that leads back here must not refill others while the loop below is still walking
    // it.
    if (attacking_ || Disposed())
        return;
    attacking_ = true;
    others.clear();
    for (TriggerView* item : LiveItems()) {
        auto* flask = dynamic_cast<Skill30009ItemView*>(item);
        if (!flask)
            continue;
        // Holds one flask's contacts at a time, so each pair in others names the pool it came
        // from.
        gather_.clear();
        flask->Inside().Gather(gather_);
        const ViewRef<Skill30009ItemView> pool(flask);
        for (const ViewRef<ViewBase>& other : gather_)
            others.push_back({pool, other});
    }
    gather_.clear();
    // Last to first, by index: a kill may end the battle and empty these lists on the way.
    for (size_t i = others.size(); i-- > 0 && !Disposed();) {
        // Init empties others too, so a view disposed and started again during a strike passes the
        // Disposed test with a shorter list; index 4 of an empty list stops here.
        if (i >= others.size())
            break;
        // An earlier strike of this same tick may have removed the target, so the handle is
        // resolved only now.
        ViewBase* other = others[i].other.Get();
        if (!other)
            continue;
        if (IsMonsterView(other)) {
            // Each pool strikes as itself, so a monster in two pools takes a roll from each.
            if (Skill30009ItemView* pool = others[i].pool.Get())
                AttackOther(pool, other);
        } else {
            SendTriggerEnterEvent(this, other);
        }
    }
    others.clear();
    attacking_ = false;
}

void Skill30009View::Dispose() {
    if (!Inited())
        return;
    // The task names this object, which its pool hands out again.
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&Skill30009View::Attack>(this));
    others.clear();
    gather_.clear();
    self.Reset();
    SkillExcuteCDView::Dispose();
}

}  // namespace Game
