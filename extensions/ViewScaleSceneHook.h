#pragma once
// Carries the view scale under a bottom advertisement banner across scene
// changes. Installed as the director's scene hook, it runs after every
// replace, push and pop request, while the outgoing scene still runs:
//   replace: the outgoing scene stops its own actions and goes back to full
//            height; the new scene gets the stored "Scale_Ratio";
//   push/pop: only when the shell stored "AdView" (and "isAdLoaded"), the new
//            top scene gets the stored "AdScaleRatio".
// With the iris transition the replace step runs twice: for the transition
// (so both scenes are drawn squeezed under it) and for the incoming scene.

namespace engine {
class Scene;
}

// Installs the hook on the current director (the launch does this).
void installViewScaleSceneHook();

// The steps themselves, for the hook and for tests.
void viewScaleAfterReplace(engine::Scene* outgoing, engine::Scene* incoming);
void viewScaleAfterPushOrPop(engine::Scene* previousTop, engine::Scene* newTop);
