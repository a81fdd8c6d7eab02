import json
def deck(name, x0, x1, top, kerb_side):
    ch = [
     {"name":"Deck","layer":"Ground","components":[
       {"type":"ChainCollider","loop":True,"friction":0.8,"points":[[x0,top],[x1,top],[x1,top-0.4],[x0,top-0.4]]},
       {"type":"Terrain","closed":True,"fill":"#7a5230","top":"#5b3b20","topWidth":0.12,"sortingOrder":-9}]}]
    kx = x1-0.3 if kerb_side=="right" else x0
    ch.append({"name":"Kerb","layer":"Ground","components":[
       {"type":"ChainCollider","loop":True,"friction":0.8,"points":[[kx,top+0.3],[kx+0.3,top+0.3],[kx+0.3,top],[kx,top]]},
       {"type":"Terrain","closed":True,"fill":"#5b3b20","top":"#3f2915","topWidth":0.06,"sortingOrder":-9}]})
    for pn, px in (("PostLeft", x0+0.5), ("PostRight", x1-0.8)):
        ch.append({"name":pn,"layer":"Ground","components":[
          {"type":"ChainCollider","loop":True,"friction":0.8,"points":[[px,top-0.4],[px+0.3,top-0.4],[px+0.3,0],[px,0]],"enabled":False},
          {"type":"Terrain","closed":True,"fill":"#4a3220","top":"#4a3220","topWidth":0.01,"sortingOrder":-12}]})
    return {"name":name,"layer":"Ground","components":[{"type":"Rigidbody","bodyType":"static"}],"children":ch}
TOP=4.3
objs = [
 {"prefab":"World4Ground","name":"Ground","set":{"ChainCollider":{"points":[[31,40],[31,0],[-44,0],[-44,12]]}}},
 {"prefab":"WorldEdge","name":"WorldEdgeLeft","position":[-45,0]},
 {"prefab":"WorldEdge","name":"WorldEdgeRight","position":[32,0]},
 deck("Landing", -28, -16, TOP, "right"),
 deck("SawDeck", 0, 14, TOP, "left"),
 {"prefab":"TruckFlipped","name":"truck","position":[-1.8,0]},
 {"prefab":"ExcavatorWithGrabFlipped","name":"excavator","position":[6.8,TOP]},
 {"prefab":"Stone","name":"stone1","position":[0.85,TOP+0.4]},
 {"prefab":"Pallet","name":"pallet","position":[4.5,0.175]},
 {"prefab":"Crate2Light","name":"crate1","position":[4.2,0.75]},
 {"prefab":"Crate2Light","name":"crate2","position":[4.9,0.75]},
 {"prefab":"ForkliftFlipped","name":"forklift","position":[10.0,0]},
 {"prefab":"Caterpillar","name":"caterpillar","position":[-25.0,TOP]},
 {"prefab":"Stone","name":"stone2","position":[-18.6,TOP+0.4]},
 {"prefab":"Goal","position":[-38,0]},
 {"prefab":"World4Sawmill","name":"Sawmill","position":[22,0]},
 {"prefab":"World4Conifer","name":"Conifer1","position":[-41,0]},
 {"prefab":"World4LogPile","name":"LogPile1","position":[-32,0]},
 {"prefab":"World4Conifer","name":"Conifer2","position":[29,0]},
]
scene = {"//":"World 4 level 10, the sawmill yard: the flipped truck stands with its tail under the edge of the saw deck, where the flipped excavator with grab scoops the stone from behind the deck's kerb and tips it into the bed. An open pallet with two crates waits on the ground under the deck; the flipped forklift lifts it from there. The truck drives on to the log landing, stops with its cab under the landing; the forklift follows and sets the pallet on the bed over the tailgate, and the caterpillar loader scoops the stone on the landing, lifts it over the kerb and tips it into the front of the bed. The truck drives on to the goal.",
 "include":["World4Base"], "objects":objs,
 "set":{"LapTimeManager/LapTimeManagerScript":{"WorldNumber":4,"LevelNumber":10,
   "ListOfActiveCarGameObjects":["excavator","forklift","caterpillar","truck"],
   "CurrentlyActiveAndInputEnabledCar":"excavator",
   "ListOfActiveItemGameObjects":["stone1","pallet","crate1","crate2","stone2"]},
   "Goal/GoalScript":{"scriptForGoalTriggerGO":"truck"}}}
json.dump(scene, open("data/scenes/4-10.json","w"), indent=1); open("data/scenes/4-10.json","a").write("\n")
