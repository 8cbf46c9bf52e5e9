/*
 * Turns a lesson number into that lesson's scene by calling the matching class's createScene().
 */
#include "Classes/LessonLayer.h"
#include "Classes/Phase10.h"
#include "Classes/Phase11.h"
#include "Classes/Phase2.h"
#include "Classes/Phase3.h"
#include "Classes/Phase4.h"
#include "Classes/Phase5.h"
#include "Classes/Phase6.h"
#include "Classes/Phase7.h"
#include "Classes/Phase8.h"
#include "Classes/Phase9.h"

// Every lesson is open; past the last one the order starts again at lesson 2.
engine::Scene* createLessonSceneFor(int number) {
    // Lesson 2 has no case of its own and shares the default, so 2, 0 and 12 all open Phase2. A
    // new lesson needs its case here, or its number ends at lesson 2 as well.
    switch (number) {
        case 3:
            return Phase3::createScene();
        case 4:
            return Phase4::createScene();
        case 5:
            return Phase5::createScene();
        case 6:
            return Phase6::createScene();
        case 7:
            return Phase7::createScene();
        case 8:
            return Phase8::createScene();
        case 9:
            return Phase9::createScene();
        case 10:
            return Phase10::createScene();
        case 11:
            return Phase11::createScene();
        default:
            return Phase2::createScene();
    }
}
